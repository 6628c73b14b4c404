// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One pass of the block search as data: the columns cut into blocks of 3..5, the order in which
// the blocks receive rows, and every block's candidates; and how a pass ends.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PermTables.h"

// A block's candidates are permutations of its columns: at most kMostPerms of them, numbered from
// 1, each with at most kLongestPerm queens, numbered from 1.
constexpr size_t kCandSlots = kMostPerms + 1;
constexpr size_t kQueenSlots = kLongestPerm + 1;

// Blocks, rows and candidates of one pass. Index 0 of every array is unused.
struct BlockPass {
    int32_t BlockCount = 0;           // B
    std::vector<int32_t> BlockSize;   // 0..n div 4 + 1; only 1..B are meaningful
    std::vector<int32_t> BlockStart;  // 0..B: first column (and queen number) of block b
    std::vector<int32_t> BlockEnd;    // 0..B: last column of block b; BlockEnd[0] = 0
    std::vector<int32_t> BlockOrder;  // 0..B: the order in which blocks receive rows
    std::vector<int32_t> CandCount;   // 0..B
    std::vector<int32_t> BlockCand;   // (B + 1) x kCandSlots x kQueenSlots, read through Cand()

    // Where BlockCand holds the absolute column of the t-th queen of block b in candidate c.
    static size_t CandIndex(int32_t b, int32_t c, int32_t t)
    {
        return (static_cast<size_t>(b) * kCandSlots + static_cast<size_t>(c)) * kQueenSlots + static_cast<size_t>(t);
    }
    // The absolute column of the t-th queen (t = 1..size) of block b in candidate c.
    int32_t Cand(int32_t b, int32_t c, int32_t t) const { return BlockCand[CandIndex(b, c, t)]; }
};

// How a pass ends: a placement, every candidate of block 1 tried, the node budget spent, or a stop.
enum class PassEnd { Found, Exhausted, Budget, Stopped };
