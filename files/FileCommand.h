// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The steps the three file commands share: ask for a name, add the default extension, do the
// file, report.
#include "apiOpenSaveM.h"

#include <QString>
#include <cstdint>
#include <functional>

// What a command does with the path chosen: the text of the error message to show, or an empty
// text for none.
using FileWork = std::function<QString(const QString& path)>;

// Shows the Save As dialog when SaveMode is non-zero, else the Open dialog, with FileName proposed
// and the type "(*.<extension>)" first; nothing more when the user cancels. A name whose last
// component has no dot gets "." + extension. Then `work` runs on the path, and a text it returns
// is shown in a message box with the error icon and the title TitleText.
void RunFileCommand(const FilesEnv& env, int16_t SaveMode, const QString& FileName, const QString& extension,
                    const FileWork& work);
