// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColumnRuns.h"

#include <algorithm>

#include "Slices.h"

namespace {

// Rows first..last, each run's part in one plain loop, which the compiler turns into vector code.
void LayRows(const ColumnRun* runs, int count, int64_t first, int64_t last, int32_t* X, int32_t* Y)
{
    for (int k = 0; k < count; ++k) {
        const ColumnRun& run = runs[k];
        const int64_t from = std::max(first, run.row);
        const int64_t to = std::min(last, run.row + run.count - 1);
        // Unsigned, so that the step after the board's last column cannot overflow.
        const auto step = static_cast<uint32_t>(run.step);
        auto column = static_cast<uint32_t>(run.column + (from - run.row) * run.step);
        for (int64_t r = from; r <= to; ++r) {
            X[r] = static_cast<int32_t>(column);
            Y[r] = static_cast<int32_t>(r);
            column += step;
        }
    }
}

}  // namespace

bool LayColumnRuns(const ColumnRun* runs, int count, int64_t n, QueenArray& FerzX, QueenArray& FerzY, SolverHost& host,
                   int slices, int64_t* laid)
{
    int32_t* X = FerzX.data();
    int32_t* Y = FerzY.data();
    // What the first slice has laid: rows 1..firstLaid hold the board once it stops.
    int64_t firstLaid = 0;
    const bool complete = RunSliced(1, n, slices, host, true, [&](int k, Slice slice, SliceGate& gate) {
        for (int64_t from = slice.first; from <= slice.last; from += kSliceChunk) {
            if (from > slice.first && !gate.Next()) {
                return;
            }
            const int64_t to = std::min(slice.last, from + kSliceChunk - 1);
            LayRows(runs, count, from, to, X, Y);
            if (k == 0) {
                firstLaid = to;
            }
        }
    });
    if (laid != nullptr) {
        *laid = firstLaid;
    }
    return complete;
}
