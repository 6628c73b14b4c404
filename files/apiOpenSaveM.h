// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The Open and Save As dialogs as the file commands use them.
#include "FileDialog.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

// What the file commands read of the program's state, taken at the moment of the call.
struct FilesEnv {
    QWidget* owner = nullptr;          // the main window: dialogs and messages are modal to it
    QString programFolder;             // the dialogs start there
    QChar PathSep = QLatin1Char('/');  // ends the folder part of a name (PoiskTochki)
    int16_t LangIndex = 0;             // 0 Russian, anything else English
    QString TitleText;                 // title of every message box
};

// The dialog's file types: the caller's pair first, unless both its parts are empty, and
// "All Files (*.*)" last.
std::vector<FileDialogFilter> BuildFilterList(const FileDialogFilter& Filter);

// Shows the Save As dialog when SaveMode is non-zero, else the Open dialog, with FileName in the
// name box and the types of BuildFilterList(Filter), the first one chosen, and returns the path
// chosen, of any length; empty when the user cancels. A path the system refuses is reported by the
// command that uses it.
QString apiOpenSave(const FilesEnv& env, int16_t SaveMode, const QString& FileName, const FileDialogFilter& Filter);
