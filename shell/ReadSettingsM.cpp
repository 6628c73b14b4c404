// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadSettingsM.h"

#include "SeqInput.h"
#include "SystemPath.h"

#include <string>

void ReadSettings(const QString& path, int16_t& LangIndex)
{
    SeqInput in;
    if (in.Open(SystemPath(path)) == seqfile::kOk)
        ReadSettings(in, LangIndex);
    in.Close();
}

void ReadSettings(SeqInput& in, int16_t& LangIndex)
{
    std::string section;
    in.InputText(section);
    if (section == "[Language]") {
        // A failed read leaves LangIndex unchanged; the clamp applies either way.
        in.InputInt16(LangIndex);
        if (LangIndex < 0 || LangIndex > 1)
            LangIndex = 0;
    }
}
