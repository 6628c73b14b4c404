// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsPlace.h"

#include "SaveFileINIm.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {
bool MayWrite(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}
}  // namespace

QString UserSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/marvisto/Options.ini");
}

bool UsesProgramSettings(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir())
        return true;
    // A file is replaced through a new file beside it: the folder must take one, and the file must
    // itself be open to writing (a read-only file is never replaced). A device is written directly;
    // a folder in the file's place can never be written.
    if (!file.exists())
        return MayWrite(folder);
    if (file.isDir() || !MayWrite(path))
        return false;
    return !file.isFile() || MayWrite(folder);
}

QString SettingsReadPath(const QString& programFolder, QChar PathSep)
{
    const QString program = SettingsPath(programFolder, PathSep);
    if (UsesProgramSettings(program))
        return program;
    const QString user = UserSettingsPath();
    return QFileInfo::exists(user) ? user : program;
}

QString SettingsWritePath(const QString& programFolder, QChar PathSep)
{
    const QString program = SettingsPath(programFolder, PathSep);
    return UsesProgramSettings(program) ? program : UserSettingsPath();
}
