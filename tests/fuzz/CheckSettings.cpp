// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldModel.h"
#include "FuzzChecks.h"

#include "ReadSettingsM.h"
#include "SeqInput.h"

#include <string_view>

std::string CheckSettingsReader(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FieldModel fields(bytes);
    const std::optional<std::string> section = fields.Text();
    const bool matched = section == "[Language]";
    const std::optional<int64_t> number = matched ? fields.Number(INT16_MIN, INT16_MAX) : std::nullopt;

    // 0 and 1 are the values the program starts with; 5 is one no rule can produce, so that
    // "unchanged" is told apart from "set".
    for (const int16_t before : {int16_t(0), int16_t(1), int16_t(5)}) {
        int16_t LangIndex = before;
        SeqInput in;
        in.OpenBytes(std::string(bytes));
        ReadSettings(in, LangIndex);
        const std::string which = "starting from " + std::to_string(before) + ": ";
        if (size >= seqfile::kMaxFieldBytes) {
            // Beyond the model's reach: only the range is known.
            if (LangIndex != before && LangIndex != 0 && LangIndex != 1)
                return which + "LangIndex ended at " + std::to_string(LangIndex);
            continue;
        }
        if (!matched) {
            if (LangIndex != before)
                return which + "the first field is not [Language], yet LangIndex became " + std::to_string(LangIndex);
            continue;
        }
        if (LangIndex != 0 && LangIndex != 1)
            return which + "LangIndex ended at " + std::to_string(LangIndex);
        const int64_t read = number.value_or(before);
        const int16_t want = read == 1 ? 1 : 0;
        if (LangIndex != want)
            return which + "LangIndex " + std::to_string(LangIndex) + ", the rules give " + std::to_string(want);
    }
    return {};
}
