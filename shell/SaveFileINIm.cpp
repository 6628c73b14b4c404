// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SaveFileINIm.h"

#include "SeqOutput.h"
#include "SystemPath.h"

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
    SeqOutput out;
    if (out.Open(SystemPath(SettingsPath(programFolder, PathSep))) == seqfile::kOk) {
        out.PrintLine("[Language]");
        out.PrintLine(PrintedInt16(LangIndex));
    }
    out.Close();
}
