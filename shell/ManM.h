// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Start-up: the path separator and Main itself.
#include <QChar>
#include <QString>

// The program's start-up: chooses the separator, reads the remembered language, creates the main
// window (which builds the search tables), applies the language and shows the window maximised.
void Main();

// "\" for a folder path written with backslashes (and no "/"), "/" otherwise.
QChar ChoosePathSep(const QString& programFolder);
