// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One run of the search in the Start button's order: the chain construction, then (when all its
// orders fail) the block search, then (when that gives no placement and no stop was asked for)
// the third stage, which always places the queens.
#include "QueenArray.h"
#include <cstdint>
#include <vector>

class SolverHost;
struct PermTables;

enum class RunOutcome { Found, NotFound, Stopped };
enum class Stage { Chain, Block, Third };

// The block search makes its passes only up to this n; above it a board that the chain
// construction cannot solve goes straight to the third stage.
constexpr int32_t kBlockSearchMaxN = 1000;

struct RunStats {
    Stage stage = Stage::Chain;  // the last stage that ran
    int pass = 0;                // the block-search pass it ended in; 0 when it did not run
    uint64_t nodes = 0;          // block-search nodes of both passes
    int32_t lastCountdown = 0;   // the last countdown shown; 0 when none was
    double seconds = 0;          // time spent in RunStages
};

// FerzX/FerzY come in sized n + 1 (index 0 unused), all 0; on Found they hold the placement (queen i
// in column FerzX[i], row FerzY[i]). n must be at least 6. Throws std::bad_alloc if memory runs out.
RunOutcome RunStages(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables, SolverHost& host,
                     RunStats* stats = nullptr);

// Text for a stage in messages: "chain", "block" or "third".
const char* StageName(Stage stage);
