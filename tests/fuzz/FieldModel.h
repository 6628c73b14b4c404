// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A plain reading of the sequential-input field rules, kept apart from SeqInput so that the two
// can be compared: fields separated by commas and line ends (CR LF, CR or LF), leading spaces
// skipped, quoted text fields, number fields ending at a space. It has no limit on the bytes one
// read may look at, so it agrees with SeqInput only on inputs shorter than
// seqfile::kMaxFieldBytes, where that limit cannot be reached.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class FieldModel {
public:
    explicit FieldModel(std::string_view bytes) : s_(bytes) { }

    bool AtEnd() const { return p_ >= s_.size(); }
    // Empty when the read fails: past the end, not a number, or outside [lowest, highest].
    std::optional<std::string> Text();
    std::optional<int64_t> Number(int64_t lowest, int64_t highest);

private:
    void SkipSpaces();
    void SkipDelimiter();

    std::string_view s_;
    std::size_t p_ = 0;
};
