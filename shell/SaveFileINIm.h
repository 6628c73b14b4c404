// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The settings file: where it is, and writing it.
#include <QChar>
#include <QString>
#include <cstdint>

// programFolder + sep + "img" + sep + "Options.ini"; a folder ending in "\" still gets a separator.
QString SettingsPath(const QString& programFolder, QChar PathSep);

// Writes the settings file (the two lines "[Language]" and LangIndex) under programFolder/img, or
// where this user may not write there, the user's own file (SettingsPlace.h), creating its folder.
// Every failure is silent and leaves the earlier file as it was, never empty or cut short; a
// missing "img" folder is never created.
void SaveFileINI(const QString& programFolder, QChar PathSep, int16_t LangIndex);
