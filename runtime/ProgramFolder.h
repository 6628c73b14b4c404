// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The folder that holds the program's executable, the base of the settings path and the first
// folder of the file dialogs.
#include <QString>

// Native separators, no trailing separator except at a root ("/").
QString ProgramFolder();

// Makes ProgramFolder() return `folder` as given; an empty text restores the real folder.
void SetProgramFolderForTests(const QString& folder);
