// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveFileM.h"

#include "FileCommand.h"
#include "SeqOutput.h"
#include "SolutionFile.h"
#include "SystemPath.h"

#include <vector>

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

int WriteSolutionFile(const QString& path, int32_t KolFerzej, const QueenArray& FerzX, const QueenArray& FerzY)
{
    SeqOutput out;
    const int e = out.Open(SystemPath(path));
    if (e != seqfile::kOk)
        return e;
    // The records go to the file a buffer at a time.
    std::vector<char> buffer(64 * 1024);
    SolutionText text(FerzX, FerzY, KolFerzej);
    while (const std::size_t size = text.Compose(buffer.data(), buffer.size()))
        if (out.Write(buffer.data(), size) != seqfile::kOk)
            break;
    return out.Close();
}

void SaveFile(const FilesEnv& env, int32_t KolFerzej, const QueenArray& FerzX, const QueenArray& FerzY)
{
    const QString path = AskFilePath(env, -1, QString::number(KolFerzej), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    const int e = WriteSolutionFile(path, KolFerzej, FerzX, FerzY);
    if (e > 0)
        ReportFileError(env, SaveErrorText(env.LangIndex, e, path));
}
