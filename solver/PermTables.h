// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The permutation tables both search stages work from, in ascending lexicographic order.
// Index 0 of every dimension is never used and stays 0, so numbers count from 1:
// Perm4[k][p] is the p-th value of the k-th permutation of 1..4; PermTable[s][k][p] the p-th value
// of the k-th permutation of 1..s (s = 3..5).
#include <cstdint>

class SolverHost;

// The longest permutations in PermTable, and how many of them there are (5!).
constexpr int32_t kLongestPerm = 5;
constexpr int32_t kMostPerms = 120;

struct PermTables {
    int32_t Perm4[25][5] = {};  // the 24 chain orders
    int32_t Perm4Count = 0;
    // [size][permutation][position]; sizes 0..2 stay empty
    int32_t PermTable[kLongestPerm + 1][kMostPerms + 1][kLongestPerm + 1] = {};
    int32_t PermCount[kLongestPerm + 1] = {};  // 6, 24 and 120 for sizes 3, 4 and 5; 0 for sizes 0..2
};

// Fills the tables with the depth-first generator: Perm4 first, then sizes 3, 4 and 5 of PermTable.
// The event pump runs once per step back (294 times in all). Meant to run once on empty tables.
void BuildPermTables(PermTables& tables, SolverHost& host);
