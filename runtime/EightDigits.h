// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Decimal digits read eight bytes at a time, without a branch per digit, for the readers of
// solution files. The eight bytes are held in one word, the first byte in its lowest byte, each
// with '0' taken off by an exclusive or, which leaves the digits, and only them, at 0 to 9.
#include <bit>
#include <cstdint>
#include <cstring>

namespace eight_digits {

// The eight bytes from p (all of them must be readable).
inline uint64_t Load(const char* p)
{
    uint64_t eight = 0;
    std::memcpy(&eight, p, sizeof eight);
    if constexpr (std::endian::native == std::endian::big) {
        eight = __builtin_bswap64(eight);  // C++20 has no std::byteswap yet
    }
    return eight ^ 0x3030303030303030;
}

// 0x80 in each byte that is no decimal digit: adding 0x76 to the low seven bits of a byte sets its
// top bit from 10 up, without a carry into the next byte; a byte of 0x80 or more has it already.
inline uint64_t NonDigitBytes(uint64_t eight)
{
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    return (((eight & kLow7) + 0x7676767676767676) | eight) & ~kLow7;
}

// How many of the eight, from the first, are digits (8 when all are). Without the mask above a
// carry can leave a byte, but only from one that is marked already, so every byte below the first
// one marked is read right.
inline int LeadingDigits(uint64_t eight)
{
    const uint64_t marked = ((eight + 0x7676767676767676) | eight) & 0x8080808080808080;
    return marked == 0 ? 8 : std::countr_zero(marked) / 8;
}

// The value of the first `count` (1 to 8), which must be digits: moved to the top, with zeros
// before them, then summed in pairs, fours and eights, each sum a byte, two or four bytes wide.
inline uint64_t Value(uint64_t eight, int count)
{
    uint64_t v = eight << (8 * (8 - count));
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FF;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFF;
    return (v * 10000 + (v >> 32)) & 0xFFFFFFFF;
}

}  // namespace eight_digits
