// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OpenFileM.h"

#include "FileCommand.h"
#include "SeqInput.h"
#include "SystemPath.h"

#include <utility>

namespace {
// Loads a solution file into fresh variables and hands it to the window only once it has been read
// whole. OpenFile asks for the path, has ReadSolutionFile open and parse it, and then either
// reports the error or replaces the caller's placement and draws it through the board hooks. One
// error number carries the outcome of both the open and the parse.
constexpr int32_t kLargestDrawn = 1000;

QString OpenErrorText(int16_t LangIndex, int e, const QString& path)
{
    if (e == kOutOfSequence)
        return LangIndex == 0 ? QStringLiteral("В файле найдена ошибка.") : QStringLiteral("In The file found error.");
    if (e == seqfile::kFileNotFound)
        return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» не найден.")
                              : QStringLiteral("File «") + path + QStringLiteral("» not found.");
    return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» открыть не возможно.")
                          : QStringLiteral("File «") + path + QStringLiteral("» can not be opened.");
}

// Draws the placement just loaded; a board too large to draw gets the caption that says so.
void ShowPlacement(const FilesEnv& env, int32_t KolFerzej, const QueenArray& FerzX, const QueenArray& FerzY,
                   const BoardHooks& board)
{
    board.NewPole();
    if (KolFerzej > kLargestDrawn) {
        ReportFileError(env, board.NoDoskaText());
        return;
    }
    // Queens are numbered from 1, so element 0 of the arrays is not drawn.
    for (int32_t i = 1; i <= KolFerzej; ++i)
        board.UstanovkaFerzja(FerzX[std::size_t(i)], FerzY[std::size_t(i)]);
}
}  // namespace

int ReadSolutionFile(const QString& path, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY,
                     const std::function<bool()>& keepLoading)
{
    // Cleared before the open, so that a file that cannot be opened leaves no earlier placement in
    // the results.
    KolFerzej = 0;
    FerzX = QueenArray();
    FerzY = QueenArray();
    SeqInput in;
    int e = in.Open(SystemPath(path));
    if (e == seqfile::kOk)
        e = ReadSolution(in, KolFerzej, FerzX, FerzY, keepLoading);
    in.Close();
    return e;
}

void OpenFile(const FilesEnv& env, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY, const BoardHooks& board)
{
    const QString path = AskFilePath(env, 0, QString(), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    // Read beside the placement on show, so that whatever goes wrong leaves it whole.
    int32_t count = 0;
    QueenArray x;
    QueenArray y;
    if (board.Reading)
        board.Reading(true);
    const int e = ReadSolutionFile(path, count, x, y, board.KeepLoading);
    if (board.Reading)
        board.Reading(false);
    // Checked before the general error test, which would otherwise show the user's own stop as a
    // file that cannot be opened.
    if (e == kLoadAbandoned)
        return;
    if (e != seqfile::kOk) {
        ReportFileError(env, OpenErrorText(env.LangIndex, e, path));
        return;
    }
    // A read can succeed with no queens; the placement on show is then kept without a message.
    if (count < 1)
        return;
    // Set before drawing, because NewPole lays out the board for KolFerzej.
    KolFerzej = count;
    FerzX = std::move(x);
    FerzY = std::move(y);
    ShowPlacement(env, KolFerzej, FerzX, FerzY, board);
}
