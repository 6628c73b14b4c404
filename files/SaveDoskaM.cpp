// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveDoskaM.h"

#include "BitmapFile.h"
#include "FileCommand.h"

// Saves the board image as a bitmap, proposing the queen count as the name, so 8 queens suggest
// "8". A cancelled dialog ends it silently; a positive SaveBitmap result is reported as failure.
void SaveDoska(const FilesEnv& env, int32_t KolFerzej, const QImage& boardImage)
{
    const QString path = AskFilePath(env, -1, QString::number(KolFerzej), QStringLiteral("bmp"));
    if (path.isEmpty())
        return;
    if (SaveBitmap(boardImage, path) > 0)
        ReportFileError(env,
                        env.LangIndex == 0 ? QStringLiteral("Файл сохранить не возможно.")
                                           : QStringLiteral("The file can not be saved."));
}
