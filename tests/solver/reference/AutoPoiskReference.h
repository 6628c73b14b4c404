// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The block search in its original chronological form: depth-first search, a queen test against
// every earlier block for each queen of a candidate, and a table of candidate pairs known to clash.
// Exhaustive and slow on larger boards; kept to check AutoPoisk against and as a benchmark baseline.
#include <cstdint>
#include <vector>

#include "AutoPoiskM.h"
#include "QueenArray.h"

// The lowest block k in 1..CurBlock - 1 with a queen on a diagonal with square (x, y); 0 if none.
int32_t ConflictBlock(const BlockPass& bp, int32_t CurBlock, int32_t x, int32_t y, const QueenArray& FerzX,
                      const QueenArray& FerzY);

// The search with the same preparation, labels and countdown as AutoPoisk. The pump runs at entry,
// after each choice of block 1, at each block step, before each queen test (after the look at the
// stop flag), after each acceptance and after each step back. No node budget; instead a nonzero
// conflictCallLimit ends the search (False, the pass marked Budget) before that many ConflictBlock
// calls would be exceeded, so tests cannot run away. conflictCalls, when given, gets the
// ConflictBlock calls of each pass.
bool AutoPoiskReference(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables, SolverHost& host,
                        BlockSearchStats* stats = nullptr, uint64_t conflictCallLimit = 0,
                        std::vector<uint64_t>* conflictCalls = nullptr);
