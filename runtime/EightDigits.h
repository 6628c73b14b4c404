// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Decimal digits read eight bytes at a time, without a branch per digit, for the readers of
// solution files. The eight bytes are held in one word, the first byte in its lowest byte.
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
    return eight;
}

// 0x80 in each byte that is no decimal digit. A byte x is one when x ^ '0' is at most 9, which adding
// 0x76 to its low seven bits tells without a carry into the next byte.
inline uint64_t NonDigitBytes(uint64_t eight)
{
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    const uint64_t t = eight ^ 0x3030303030303030;
    return (((t & kLow7) + 0x7676767676767676) | t) & ~kLow7;
}

// How many of the eight bytes, from the first, are decimal digits (8 when all are).
inline int LeadingDigits(uint64_t eight)
{
    const uint64_t off = NonDigitBytes(eight);
    return off == 0 ? 8 : std::countr_zero(off) / 8;
}

// The value of the first `count` (1 to 8) bytes, which must be digits: moved to the top, with zeros
// before them, then summed in pairs, fours and eights, each sum a byte, two or four bytes wide.
inline uint64_t Value(uint64_t eight, int count)
{
    uint64_t v = (eight - 0x3030303030303030) << (8 * (8 - count));
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FF;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFF;
    return (v * 10000 + (v >> 32)) & 0xFFFFFFFF;
}

}  // namespace eight_digits
