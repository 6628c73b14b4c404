// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountBox.h"

#include <algorithm>
#include <limits>

void FilterCountKey(int& KeyAscii)
{
    if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

std::optional<int32_t> CountValue(const QString& text)
{
    int64_t value = 0;
    for (QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - '0');
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    return int32_t(value);
}

QString CountTooLargeHint(const QString& text, int16_t LangIndex)
{
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) {
        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    });
    if (!digits || CountValue(text))
        return QString();
    return LangIndex == 0 ? QStringLiteral("Не более 2147483647 ферзей") : QStringLiteral("At most 2147483647 queens");
}
