// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveFileM.h"

#include "FileCommand.h"
#include "SeqOutput.h"
#include "SolutionFile.h"
#include "SystemPath.h"

#include <chrono>
#include <future>
#include <vector>

namespace {
// Saving runs from SaveFile, which asks for the path and tells the window when writing starts and
// ends, to WriteSolutionFile, which passes buffers of text from SolutionText to SeqOutput. The
// result is a single error number, and SaveErrorText turns a positive one into the message in the
// user's language. The arrays must not change until the last buffer is composed, although the pump
// runs the window's events between buffers.
QString SaveErrorText(int16_t LangIndex, int e, const QString& path)
{
    if (e == seqfile::kPathFileAccess)
        return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» защищён от записи.")
                              : QStringLiteral("File «") + path + QStringLiteral("» write-protected.");
    return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» сохранить не возможно.")
                          : QStringLiteral("File «") + path + QStringLiteral("» can not be saved.");
}
}  // namespace

int WriteSolutionFile(const QString& path, int32_t KolFerzej, const QueenArray& FerzX, const QueenArray& FerzY,
                      const std::function<void()>& pump)
{
    SeqOutput out;
    const int e = out.Open(SystemPath(path));
    if (e != seqfile::kOk)
        return e;
    // The records go to the file a buffer at a time.
    std::vector<char> buffer(64 * 1024);
    SolutionText text(FerzX, FerzY, KolFerzej);
    // Compose returns 0 only when no record is left, since the buffer far exceeds kRecordMax; with
    // no queens the file is empty.
    while (const std::size_t size = text.Compose(buffer.data(), buffer.size())) {
        // The error is not returned here: the output keeps it, and Close gives it back.
        if (out.Write(buffer.data(), size) != seqfile::kOk)
            break;
        if (pump)
            pump();
    }
    if (!pump)
        return out.Close();
    // Flushing a long file to the disk takes a good part of a second: the window keeps its turns.
    std::future<int> closing = std::async(std::launch::async, [&out] { return out.Close(); });
    while (closing.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        pump();
    // The worker uses out by reference, so out must outlive it: closing, declared later, is
    // destroyed first and waits for the worker.
    return closing.get();
}

void SaveFile(const FilesEnv& env, int32_t KolFerzej, const QueenArray& FerzX, const QueenArray& FerzY,
              const SaveHooks& hooks)
{
    const QString path = AskFilePath(env, -1, QString::number(KolFerzej), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    if (hooks.Writing)
        hooks.Writing(true);
    const int e = WriteSolutionFile(path, KolFerzej, FerzX, FerzY, hooks.DoEvents);
    // Told before any message box, so the window is released while the user reads it.
    if (hooks.Writing)
        hooks.Writing(false);
    if (e > 0)
        ReportFileError(env, SaveErrorText(env.LangIndex, e, path));
}
