// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which settings file a run reads and writes. The program folder's img/Options.ini is the file
// wherever this user may write it, and also where "img" is missing (then nothing is written, as
// the program never creates that folder). Where img exists but the file cannot be written there
// (an installed, protected program folder), each user keeps an own file in the configuration
// folder, and the program folder's file stays the default for users without one.
#include <QChar>
#include <QString>

// The user's own settings file: $XDG_CONFIG_HOME/marvisto/Options.ini (~/.config/… without it).
QString UserSettingsPath();

// True when the program folder's settings file at `path` is the one to use: its folder is missing,
// or this user may write the file there (replace a file or create one in a folder open to writing,
// or write a device); a folder in the file's place cannot be written.
bool UsesProgramSettings(const QString& path);

// The file read at start-up: the program folder's where it is used, else the user's file when
// it exists, else the program folder's.
QString SettingsReadPath(const QString& programFolder, QChar PathSep);

// The file written at the close: the program folder's where it is used, else the user's file.
QString SettingsWritePath(const QString& programFolder, QChar PathSep);
