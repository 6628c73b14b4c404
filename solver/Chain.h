// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The first search stage: four step chains (columns p, p + 4, p + 8, ... in consecutive rows, for the
// start columns 1..4) laid in each of the 24 orders of Perm4, and the diagonal test of a board.
#include "QueenArray.h"
#include "Slices.h"
#include <cstdint>
#include <vector>

class SolverHost;
struct PermTables;

enum class ChainOutcome { Found, Exhausted, Stopped };

struct ChainStats {
    int32_t order = 0;    // the order whose board the construction ended on (0: the tables hold none)
    int64_t stopRow = 0;  // on Stopped: the row of the queen after which the stop was seen (see RunChain)
};

// A real pump call is made at the first extending queen of the laid board and then at every
// kChainPumpGate-th one; the stop flag can change only inside such a call.
constexpr int64_t kChainPumpGate = 4096;

// The chain construction for n >= 4 on FerzX/FerzY (sized at least n + 1). Queen r gets row r.
// The orders that fail are recognised without laying their boards; only the board that stays is
// laid (the first order free of attacks, or order 24 when all fail) and checked with CheckDiagonals.
// On one slice (Slices.h) outcome, order and stop row are those of laying every board queen by
// queen with a look at the stop flag after every extending queen: a flag set before the start is
// seen at order 1's first extending queen, and a stop raised while the laid board is tested gives
// stop row n. A huge board is laid by all processors at once while the calling thread pumps, and a
// stop raised in one of those pumps ends the laying between two chunks of rows. On Stopped the
// arrays hold only what was laid before the stop (nothing when the flag was set before the start):
// rows 1..stopRow hold the board, the rows above as they were or in part; after a stop nothing
// reads them.
ChainOutcome RunChain(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables, SolverHost& host,
                      ChainStats* stats = nullptr);

// True when the board of one order (start columns order[0..3]) has two queens on a diagonal,
// decided in constant time from the four arithmetic progressions.
bool ChainOrderClashes(int64_t n, const int32_t order[4]);

// True when two of the queens 1..n stand on one diagonal: some i != j with
// FerzX(i) - FerzX(j) = |FerzY(i) - FerzY(j)| (two queens on one square count too); false for n < 2.
// Linear time when every coordinate lies in 1..n: a board made of a few runs of queens with a
// constant step (as the chain construction and the third stage lay them) is decided run by run,
// any other with diagonal-occupancy bitsets. The arrays must hold at least n + 1 entries.
bool CheckDiagonals(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY);

enum class BoardCheck { Clear, Attack, Stopped };

// The test of a whole board inside a run: on one slice (Slices.h), host.DoEvents() after every
// kCheckPumpGate queens; a huge board is tested by all processors at once while the calling thread
// pumps. A stop raised in one of those calls ends the test (Stopped); a flag that was already set
// when the test began does not, since the board was complete before the stop came.
constexpr int64_t kCheckPumpGate = kSliceChunk;
BoardCheck CheckDiagonals(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY, SolverHost& host);
