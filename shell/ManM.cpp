// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ManM.h"

#include "Declare.h"
#include "ProgramFolder.h"
#include "ReadSettingsM.h"
#include "SettingsPlace.h"
#include "frmForma.h"

QChar ChoosePathSep(const QString& programFolder)
{
    // A folder written with "\" separators uses "\". Where "/" separates the folders (every path
    // this system reports), a "\" is an ordinary character of a folder name and must not split it.
    const bool backslashes = programFolder.contains(QLatin1Char('\\')) && !programFolder.contains(QLatin1Char('/'));
    return backslashes ? QLatin1Char('\\') : QLatin1Char('/');
}

void Main()
{
    const QString folder = ProgramFolder();
    PathSep = ChoosePathSep(folder);
    ReadSettings(SettingsReadPath(folder, PathSep), LangIndex);
    // The window deletes itself once it has closed, which ends the program.
    auto* form = new frmForma;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->mLangRuEn_Click(LangIndex);
    form->showMaximized();
}
