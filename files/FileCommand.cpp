// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileCommand.h"

#include "MessageBox.h"
#include "PoiskTochkiM.h"

void RunFileCommand(const FilesEnv& env, int16_t SaveMode, const QString& FileName, const QString& extension,
                    const FileWork& work)
{
    const QString pattern = QStringLiteral("*.") + extension;
    QString path = apiOpenSave(env, SaveMode, FileName, {QLatin1Char('(') + pattern + QLatin1Char(')'), pattern});
    if (path.isEmpty())
        return;
    if (PoiskTochki(path, env.PathSep) == 0)
        path += QLatin1Char('.') + extension;
    const QString error = work(path);
    if (!error.isEmpty())
        MsgBox(error, env.TitleText, MsgIcon::Error, env.owner);
}
