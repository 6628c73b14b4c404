// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountBox.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <limits>

// Screens typed keys, turns the box's text into a count and words the tooltip; the hint relies on
// the parser, so both apply the same upper limit.
void FilterCountKey(int& KeyAscii)
{
    if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

std::optional<int32_t> CountValue(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Read as unsigned, which takes no sign; a character outside Latin-1 becomes '?', no digit.
    const QByteArray bytes = text.toLatin1();
    const char* const end = bytes.constData() + bytes.size();
    uint32_t value = 0;
    const auto [stop, error] = std::from_chars(bytes.constData(), end, value);
    // Parsing ends at the first non-digit, so "12a" fails on stop != end; 4294967296 overflows
    // uint32_t and sets error, while 2147483648 parses and only the last comparison rejects it.
    if (error != std::errc() || stop != end || value > uint32_t(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(value);
}

QString CountTooLargeHint(const QString& text, int16_t LangIndex)
{
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) {
        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    });
    // A text of digits alone can fail CountValue only by being too large.
    if (!digits || CountValue(text))
        return QString();
    return LangIndex == 0 ? QStringLiteral("Не более 2147483647 ферзей") : QStringLiteral("At most 2147483647 queens");
}
