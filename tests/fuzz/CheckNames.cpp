// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FuzzChecks.h"

#include "CountBox.h"
#include "PoiskTochkiM.h"

#include <QString>
#include <cstring>

std::string CheckPoiskTochki(const uint8_t* data, std::size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QChar sep : {QLatin1Char('/'), QLatin1Char('\\')}) {
        const std::string which = std::string("with separator ") + char(sep.unicode()) + ": ";
        const qsizetype lastSep = name.lastIndexOf(sep);
        const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
        const int32_t want = lastDot > lastSep ? int32_t(lastDot + 1) : 0;
        const int32_t got = PoiskTochki(name, sep);
        if (got != want)
            return which + "position " + std::to_string(got) + ", the last dot after the last separator is at " +
                std::to_string(want);
        // The callers append a default extension to a name without one; it must then be found.
        if (got == 0) {
            const QString named = name + QStringLiteral(".txt");
            if (PoiskTochki(named, sep) != int32_t(name.size() + 1))
                return which + "the appended \".txt\" is not found";
        }
    }
    return {};
}

namespace {
// The count a text of ASCII digits stands for, when it fits a signed 32-bit integer.
std::optional<int32_t> DecimalValue(const QString& text)
{
    std::string digits;
    for (const QChar ch : text) {
        if (ch.unicode() < u'0' || ch.unicode() > u'9')
            return std::nullopt;
        digits += char(ch.unicode());
    }
    const std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? std::string() : digits.substr(first);
    const std::string largest = "2147483647";
    if (digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest))
        return std::nullopt;
    return digits.empty() ? 0 : int32_t(std::stoll(digits));
}
}  // namespace

std::string CheckCountValue(const uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<int32_t> want = DecimalValue(text);
    const std::optional<int32_t> got = CountValue(text);
    if (got != want)
        return "value " + (got ? std::to_string(*got) : std::string("none")) + " for text \"" + text.toStdString() +
            "\", its decimal value is " + (want ? std::to_string(*want) : std::string("none"));

    // Typing the text: only Backspace and digits pass the key filter, so what reaches the box
    // always has a value unless it is too long.
    QString typed;
    for (const QChar ch : text) {
        int key = ch.unicode();
        FilterCountKey(key);
        const bool passes = key == 8 || (key >= '0' && key <= '9');
        if (key != 0 && (!passes || key != ch.unicode()))
            return "the key filter let code " + std::to_string(ch.unicode()) + " through as " + std::to_string(key);
        if (key == 0 && (ch.unicode() == 8 || (ch.unicode() >= u'0' && ch.unicode() <= u'9')))
            return "the key filter dropped code " + std::to_string(ch.unicode());
        if (key == 8)
            typed.chop(1);
        else if (key != 0)
            typed += ch;
    }
    if (CountValue(typed) != DecimalValue(typed))
        return "the typed text \"" + typed.toStdString() + "\" has the wrong value";

    // Key codes beyond those of the text's characters: the first four bytes as one code.
    if (size >= sizeof(int)) {
        int code;
        std::memcpy(&code, data, sizeof code);
        int key = code;
        FilterCountKey(key);
        const bool passes = code == 8 || (code >= '0' && code <= '9');
        if (key != (passes ? code : 0))
            return "the key filter made " + std::to_string(key) + " of code " + std::to_string(code);
    }
    return {};
}
