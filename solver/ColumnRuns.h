// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The boards that the chain construction and the third stage lay: queen r in row r, the rows cut
// into a few stretches whose columns go up by a constant step. Laying one is a pass over the rows
// shared out over the processors (Slices.h).
#include <cstdint>

#include "QueenArray.h"

class SolverHost;

// Rows row, row + 1, ..., row + count - 1 with their queens in the columns column, column + step, ...
struct ColumnRun {
    int64_t row;
    int64_t count;
    int64_t column;
    int64_t step;
};

// The most runs a board of either stage has.
constexpr int kMaxColumnRuns = 5;

// Lays rows 1..n of the board of runs[0..count) (which cover those rows in order) into FerzX and
// FerzY (sized at least n + 1), over `slices` slices, a kSliceChunk of rows at a time with a look at
// the slice's gate between two chunks, the stop flag watched (RunSliced). False when a stop ended
// it; then rows 1..*laid hold the board (when `laid` is given), the rows above it in part or not.
bool LayColumnRuns(const ColumnRun* runs, int count, int64_t n, QueenArray& FerzX, QueenArray& FerzY, SolverHost& host,
                   int slices, int64_t* laid = nullptr);
