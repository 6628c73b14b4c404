// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The second search stage: the columns cut into blocks of 3..5, the rows dealt to the blocks, every
// block's arrangements free of attacks inside the block listed as candidates, and a search for one
// candidate per block such that no two blocks attack each other, in at most two passes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BlockPass.h"
#include "QueenArray.h"

class SolverHost;

// True when no two queens of block CurBlock share a diagonal on FerzX/FerzY.
bool BlockOK(const BlockPass& bp, int32_t CurBlock, const QueenArray& FerzX, const QueenArray& FerzY);

// The preparation of a pass, for n >= 8 and pass 1 or 2: the layout of the blocks, the order in
// which they receive rows, the row deal (FerzY becomes 0..n) and the candidates of every block
// (FerzX becomes 0..n, used as scratch).
void PreparePass(int32_t n, int pass, const PermTables& tables, QueenArray& FerzX, QueenArray& FerzY, BlockPass& bp);

// A pass that has taken and handled this many nodes without a placement ends as an exhausted one.
constexpr uint64_t kPassNodeBudget = uint64_t{1} << 21;

// The countdown's first value: it drops by one for each candidate block 1 takes, in either pass.
constexpr int32_t kCountdownStart = 241;

// When pass 1 reaches this many nodes, pass 2 is searched ahead on a worker thread.
constexpr uint64_t kAheadAfterNodes = uint64_t{1} << 14;

struct BlockSearchOptions {
    uint64_t budget = kPassNodeBudget;
    uint64_t aheadAfter = kAheadAfterNodes;  // 0: pass 2 always runs after pass 1 on the calling thread
};

struct PassRecord {
    int pass = 0;
    BlockPass blocks;              // layout, block order and candidates
    QueenArray rows;               // FerzY after the row deal
    std::vector<int32_t> CandSel;  // the choices when the pass ended (0..B); after a stop of a pass
                                   // searched ahead, where the search had got to when it was cancelled
    uint64_t nodes = 0;            // candidates taken
    int32_t countdown = 0;         // the countdown when the pass ended
    PassEnd end = PassEnd::Exhausted;
};

struct BlockSearchStats {
    std::vector<PassRecord> passes;
    int32_t lastCountdown = 0;  // the last countdown shown; 0 when none was
};

// The block search for n >= 8: forward checking in the blocks' static order, so it returns the
// lexicographically first tuple (CandSel(1), ..., CandSel(B)) of pairwise compatible candidates,
// in pass 1's layout, else in pass 2's, with a budget of options.budget nodes a pass. A node is one
// candidate taken by a block; it is dropped at once when it leaves a later block without
// candidates. Pass 2 may be searched ahead on a worker thread (options.aheadAfter); the host is
// only ever called from the calling thread, in the same order either way. On True
// FerzX/FerzY hold the placement (queen q in column FerzX[q], row FerzY[q]). lblInfo gets an empty
// caption and is shown at entry, shows the countdown (kCountdownStart minus the block-1 candidates taken) and
// is hidden at exit; lblIskluchenie is shown at entry. On False FerzY holds the last pass's rows
// and FerzX zeros. The stop flag is looked at after every node
// of block 1 and before every node of the later blocks; the pump runs at entry, after every node of
// block 1 and before every other node.
bool AutoPoisk(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables, SolverHost& host,
               BlockSearchStats* stats = nullptr, const BlockSearchOptions& options = {});
