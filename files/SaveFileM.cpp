// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveFileM.h"

#include "FileCommand.h"
#include "SeqFile.h"

#include <algorithm>
#include <charconv>

namespace {
QString SaveErrorText(int16_t LangIndex, int e, const QString& path)
{
    if (e == seqfile::kPathFileAccess)
        return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» защищён от записи.")
                              : QStringLiteral("File «") + path + QStringLiteral("» write-protected.");
    return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» сохранить не возможно.")
                          : QStringLiteral("File «") + path + QStringLiteral("» can not be saved.");
}
}  // namespace

int WriteSolutionFile(const QString& path, int32_t KolFerzej, const QueenArray& FerzX,
                      const QueenArray& FerzY)
{
    SeqOutput out;
    const int e = out.Open(path);
    if (e != seqfile::kOk)
        return e;
    const std::size_t held = std::min(FerzX.size(), FerzY.size());
    for (int64_t i = 1; i <= KolFerzej && std::size_t(i) < held; ++i) {
        // "i,column,row" CR LF, composed in place: a placement may hold millions of queens.
        // Room for three 64-bit numbers (20 characters each), two commas and CR LF.
        char line[3 * 20 + 4];
        char* const end = line + sizeof line;
        char* p = line;
        for (const int64_t value : {i, int64_t(FerzX[std::size_t(i)]), int64_t(FerzY[std::size_t(i)])}) {
            if (p != line)
                *p++ = ',';
            p = std::to_chars(p, end - 2, value).ptr;
        }
        *p++ = '\r';
        *p++ = '\n';
        if (out.Write(line, std::size_t(p - line)) != seqfile::kOk)
            break;
    }
    return out.Close();
}

void SaveFile(const FilesEnv& env, int32_t KolFerzej, const QueenArray& FerzX,
              const QueenArray& FerzY)
{
    RunFileCommand(env, -1, QString::number(KolFerzej), QStringLiteral("txt"), [&](const QString& path) {
        const int e = WriteSolutionFile(path, KolFerzej, FerzX, FerzY);
        return e > 0 ? SaveErrorText(env.LangIndex, e, path) : QString();
    });
}
