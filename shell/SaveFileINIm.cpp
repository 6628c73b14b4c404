// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveFileINIm.h"

#include "SeqOutput.h"
#include "SettingsPlace.h"
#include "SystemPath.h"

#include <QDir>
#include <QFileInfo>
#include <string>

namespace {
// A 16-bit number as the reader expects it: the sign position (a space when not negative),
// the digits, one trailing space.
std::string PrintedInt16(int16_t value)
{
    std::string text = value < 0 ? "" : " ";
    text += std::to_string(value);
    return text + ' ';
}
}  // namespace

QString SettingsPath(const QString& programFolder, QChar PathSep)
{
    return programFolder + PathSep + QStringLiteral("img") + PathSep + QStringLiteral("Options.ini");
}

void SaveFileINI(const QString& programFolder, QChar PathSep, int16_t LangIndex)
{
    const QString path = SettingsWritePath(programFolder, PathSep);
    // The user's own file comes with its folder; the program folder's "img" is never created.
    if (path == UserSettingsPath())
        QDir().mkpath(QFileInfo(path).absolutePath());
    SeqOutput out;
    if (out.Open(SystemPath(path)) == seqfile::kOk) {
        out.PrintLine("[Language]");
        out.PrintLine(PrintedInt16(LangIndex));
    }
    out.Close();
}
