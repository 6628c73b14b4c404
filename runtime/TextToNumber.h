#pragma once
// The runtime's reading of a text as a number: the number at the start of the text, with blanks
// (spaces, tabs, line ends) skipped anywhere in it; an optional sign, digits with an optional
// decimal point, and an optional exponent (E or D, optional sign, digits). Reading stops at the
// first other character; a text without a number reads as 0. The value is rounded to the
// nearest integer, halves to the even neighbour.
#include <QString>
#include <cstdint>

// False, with `value` unchanged, when the rounded number does not fit a signed 32-bit integer.
bool TextToInt32(const QString& text, int32_t& value);
