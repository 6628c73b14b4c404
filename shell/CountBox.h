// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The rules of the count box: which typed characters it takes and what number its text holds.
#include <QString>
#include <cstdint>
#include <optional>

// Backspace (8) and the digits pass; every other character code is discarded (set to 0).
void FilterCountKey(int& KeyAscii);

// The decimal value of a text of digits, an empty text reading as 0. A text with anything but
// digits, or a value too large for a signed 32-bit integer, holds no count: Start stays off.
std::optional<int32_t> CountValue(const QString& text);

// The count box's tooltip: for a text of digits whose value is above 2147483647, the largest count
// there is, in the language of LangIndex (0 Russian, anything else English); empty for any other text.
QString CountTooLargeHint(const QString& text, int16_t LangIndex);
