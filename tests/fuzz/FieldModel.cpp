// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldModel.h"

#include <charconv>

// Takes one field at a time off the front of the bytes, with p_ as the only state that moves. Text
// and Number skip leading spaces, cut the field out and step over what ends it, so the next call
// starts at the following field. A refused number is consumed too.
void FieldModel::SkipSpaces()
{
    while (!AtEnd() && s_[p_] == ' ')
        ++p_;
}

void FieldModel::SkipDelimiter()
{
    SkipSpaces();
    if (AtEnd())
        return;
    // Any other byte stays for the next read: "12 34" gives 12, then 34.
    if (s_[p_] == ',' || s_[p_] == '\n') {
        ++p_;
    } else if (s_[p_] == '\r') {
        ++p_;
        // CR LF is one line end; an LF left behind would read as another, empty field.
        if (!AtEnd() && s_[p_] == '\n')
            ++p_;
    }
}

std::optional<std::string> FieldModel::Text()
{
    SkipSpaces();
    if (AtEnd())
        return std::nullopt;
    if (s_[p_] == '"') {
        const std::size_t close = s_.find('"', p_ + 1);
        if (close == std::string_view::npos) {
            std::string text(s_.substr(p_ + 1));
            p_ = s_.size();
            return text;
        }
        std::string text(s_.substr(p_ + 1, close - p_ - 1));
        // Bytes between the closing quote and the delimiter are dropped: "ab"cd,5 gives ab, then
        // 5.
        p_ = s_.find_first_of(",\r\n", close + 1);
        if (p_ == std::string_view::npos)
            p_ = s_.size();
        SkipDelimiter();
        return text;
    }
    std::size_t end = s_.find_first_of(",\r\n", p_);
    if (end == std::string_view::npos)
        end = s_.size();
    std::string text(s_.substr(p_, end - p_));
    p_ = end;
    SkipDelimiter();
    return text;
}

std::optional<int64_t> FieldModel::Number(int64_t lowest, int64_t highest)
{
    SkipSpaces();
    if (AtEnd())
        return std::nullopt;
    std::size_t end = s_.find_first_of(" ,\r\n", p_);
    if (end == std::string_view::npos)
        end = s_.size();
    std::string_view field = s_.substr(p_, end - p_);
    p_ = end;
    SkipDelimiter();

    bool negative = false;
    if (!field.empty() && (field[0] == '+' || field[0] == '-')) {
        negative = field[0] == '-';
        field.remove_prefix(1);
        if (field.empty())
            return std::nullopt;
    }
    // An empty field passes and ends as 0, unlike a lone sign: ,5 gives 0, then 5.
    if (field.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    while (field.size() > 1 && field[0] == '0')
        field.remove_prefix(1);
    // Any 18 digits fit in int64_t, so from_chars cannot overflow; leading zeros are already gone
    // and do not count.
    if (field.size() > 18)
        return std::nullopt;
    int64_t magnitude = 0;
    if (!field.empty())
        std::from_chars(field.data(), field.data() + field.size(), magnitude);
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}
