// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Joining the two sides of a part: every left placement with every right one on the other rows,
// where they share no diagonal.
#include <cstddef>
#include <cstdint>

// Room JoinKeys may write past the pairs it keeps, and read past the ends of both sides.
constexpr size_t kJoinSlack = 8;

// Which build of the join runs: the widest the processor has, the 256-bit one (where the processor
// has it; the plain one elsewhere), or the plain one that runs on any.
enum class JoinLoop { kWidest, kAvx2, kPlain };

// For each left i and right j whose meets share no bit, writes leftKeys[i] | rightKeys[j] | also to
// out, in an order of its own; returns how many. Both sides' arrays are read up to kJoinSlack
// entries past their ends, and out is written up to kJoinSlack past the last one kept.
size_t JoinKeys(const uint64_t* leftKeys, const uint32_t* leftMeets, size_t lefts, const uint64_t* rightKeys,
                const uint32_t* rightMeets, size_t rights, uint64_t also, uint64_t* out,
                JoinLoop loop = JoinLoop::kWidest);
