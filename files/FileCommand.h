// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the three file commands share: asking for a name (with the default extension) and
// reporting a failure. Each command asks, does its file and reports, in that order.
#include "apiOpenSaveM.h"

#include <QString>
#include <cstdint>

// Shows the Save As dialog when SaveMode is non-zero, else the Open dialog, with FileName proposed
// and the type "(*.<extension>)" first, and returns the path chosen; empty when the user cancels.
// A name whose last component has no dot gets "." + extension.
QString AskFilePath(const FilesEnv& env, int16_t SaveMode, const QString& FileName, const QString& extension);

// Shows text in a message box with the error icon and the title TitleText; nothing for an empty
// text.
void ReportFileError(const FilesEnv& env, const QString& text);
