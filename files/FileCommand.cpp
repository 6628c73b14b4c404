// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileCommand.h"

#include "MessageBox.h"
#include "PoiskTochkiM.h"

// Asks for paths and shows errors for the file commands, with an empty string meaning nothing to
// do.
QString AskFilePath(const FilesEnv& env, int16_t SaveMode, const QString& FileName, const QString& extension)
{
    const QString pattern = QStringLiteral("*.") + extension;
    QString path = apiOpenSave(env, SaveMode, FileName, {QLatin1Char('(') + pattern + QLatin1Char(')'), pattern});
    // A cancelled dialog's empty path must stay empty, or it would return as ".txt"; "board"
    // becomes "board.txt", while "board." stays.
    if (!path.isEmpty() && PoiskTochki(path, env.PathSep) == 0)
        path += QLatin1Char('.') + extension;
    return path;
}

void ReportFileError(const FilesEnv& env, const QString& text)
{
    if (!text.isEmpty())
        MsgBox(text, env.TitleText, MsgIcon::Error, env.owner);
}
