// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveDoskaM.h"

#include "BitmapFile.h"
#include "FileCommand.h"

void SaveDoska(const FilesEnv& env, int32_t KolFerzej, const QImage& boardImage)
{
    RunFileCommand(env, -1, QString::number(KolFerzej), QStringLiteral("bmp"), [&](const QString& path) {
        if (SaveBitmap(boardImage, path) > 0)
            return env.LangIndex == 0 ? QStringLiteral("Файл сохранить не возможно.")
                                      : QStringLiteral("The file can not be saved.");
        return QString();
    });
}
