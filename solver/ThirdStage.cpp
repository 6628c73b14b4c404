// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ThirdStage.h"

#include <stdexcept>

#include "ColumnRuns.h"
#include "Slices.h"

#include "SolverHost.h"

namespace {

// The placement's runs of rows, each with the columns from, from + 2, ... up to `to`.
int ThirdStageRuns(int32_t n, QueenArray& FerzX, QueenArray& FerzY, ColumnRun* runs)
{
    // Below 4 the branches would name columns beyond the board: n = 2 would ask for column 3.
    if (n < 4) {
        throw std::invalid_argument("the third stage needs n >= 4");
    }
    // Index 0 is unused, hence n + 1 entries; widening n first keeps the sum from overflowing at
    // 2147483647.
    if (FerzX.size() < static_cast<size_t>(n) + 1 || FerzY.size() < static_cast<size_t>(n) + 1) {
        throw std::invalid_argument("FerzX and FerzY must hold n + 1 entries");
    }
    const int64_t size = n;
    struct Columns {
        int64_t from;
        int64_t to;
    };
    // The n mod 6 = 2 branch fills five entries, so kMaxColumnRuns must be at least 5.
    Columns columns[kMaxColumnRuns];
    int count = 0;
    const int32_t rest = n % 6;
    if (rest == 2) {
        columns[count++] = {2, size};
        columns[count++] = {3, 3};
        columns[count++] = {1, 1};
        columns[count++] = {7, size};
        columns[count++] = {5, 5};
    } else if (rest == 3) {
        columns[count++] = {4, size};
        columns[count++] = {2, 2};
        columns[count++] = {5, size};
        columns[count++] = {1, 3};
    } else {
        columns[count++] = {2, size};
        columns[count++] = {1, size};
    }
    // The runs take consecutive rows from row 1, and their lengths add up to n.
    int64_t row = 1;
    for (int k = 0; k < count; ++k) {
        // The last column of the run has the parity of its first one.
        const int64_t to = columns[k].to - ((columns[k].to - columns[k].from) % 2);
        // For n = 8 the run from 7 to 8 ends at 7 and has length 1; the five lengths are 4, 1, 1,
        // 1, 1.
        const int64_t length = to >= columns[k].from ? (to - columns[k].from) / 2 + 1 : 0;
        runs[k] = ColumnRun{row, length, columns[k].from, 2};
        row += length;
    }
    return count;
}

}  // namespace

void LayThirdStage(int32_t n, QueenArray& FerzX, QueenArray& FerzY)
{
    ColumnRun runs[kMaxColumnRuns];
    const int count = ThirdStageRuns(n, FerzX, FerzY, runs);
    // This host never raises a stop, so the result of the laying can be dropped.
    NullSolverHost host;
    LayColumnRuns(runs, count, n, FerzX, FerzY, host, SliceCount(n));
}

BoardCheck RunThirdStage(int32_t n, QueenArray& FerzX, QueenArray& FerzY, SolverHost& host)
{
    ColumnRun runs[kMaxColumnRuns];
    const int count = ThirdStageRuns(n, FerzX, FerzY, runs);
    // A stopped laying leaves rows unwritten, so the test is skipped.
    if (!LayColumnRuns(runs, count, n, FerzX, FerzY, host, SliceCount(n))) {
        return BoardCheck::Stopped;
    }
    // The runs use each row and each column once, which leaves the diagonals to test.
    return CheckDiagonals(n, FerzX, FerzY, host);
}
