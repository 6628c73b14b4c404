// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The promises of the readers of outside input, checked on one input each. A check returns an
// empty text when every promise holds, else a description of the first one broken. The fuzz
// targets abort on a non-empty answer; the regression test reports it as a failure.
#include <cstddef>
#include <cstdint>
#include <string>

// ReadSolution over the bytes: the record numbers, the count, the arrays' sizes and contents
// against an independent reading of the field rules, and the same reading whatever the arrays
// held before and however the bytes are split into the pieces that the input reads.
std::string CheckSolutionReader(const uint8_t* data, std::size_t size);

// ReadSettings over the bytes for several starting languages: unchanged unless the first field is
// "[Language]", else 0 or 1 exactly as the second field says.
std::string CheckSettingsReader(const uint8_t* data, std::size_t size);

// PoiskTochki on the bytes as a UTF-8 name, with either separator: 0, or the position of the last
// dot after the last separator; and a default extension appended to a name without one is found.
std::string CheckPoiskTochki(const uint8_t* data, std::size_t size);

// CountValue on the bytes as UTF-8 text: a value exactly when the text is all ASCII digits and
// fits a signed 32-bit integer, equal to its decimal value; FilterCountKey passes only Backspace
// and the digits.
std::string CheckCountValue(const uint8_t* data, std::size_t size);
