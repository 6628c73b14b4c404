// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ThirdStage.h"

#include <stdexcept>

#include "SolverHost.h"

namespace {

// The columns from, from + 2, ... up to `to`.
struct ColumnRun {
    int64_t from;
    int64_t to;
};

// Lays the placement row by row, calling `pump` after every kThirdStagePumpGate rows; `pump`
// returns true to stop there. False when it stopped.
template <typename Pump>
bool LayRuns(int32_t n, QueenArray& FerzX, QueenArray& FerzY, Pump&& pump)
{
    if (n < 4) {
        throw std::invalid_argument("the third stage needs n >= 4");
    }
    if (FerzX.size() < static_cast<size_t>(n) + 1 || FerzY.size() < static_cast<size_t>(n) + 1) {
        throw std::invalid_argument("FerzX and FerzY must hold n + 1 entries");
    }
    const int64_t size = n;
    const int32_t rest = n % 6;
    ColumnRun runs[5];
    int count = 0;
    if (rest == 2) {
        runs[count++] = {2, size};
        runs[count++] = {3, 3};
        runs[count++] = {1, 1};
        runs[count++] = {7, size};
        runs[count++] = {5, 5};
    } else if (rest == 3) {
        runs[count++] = {4, size};
        runs[count++] = {2, 2};
        runs[count++] = {5, size};
        runs[count++] = {1, 3};
    } else {
        runs[count++] = {2, size};
        runs[count++] = {1, size};
    }
    int64_t r = 0;
    int64_t gate = kThirdStagePumpGate;
    for (int k = 0; k < count; ++k) {
        for (int64_t c = runs[k].from; c <= runs[k].to; c += 2) {
            ++r;
            FerzX[r] = static_cast<int32_t>(c);
            FerzY[r] = static_cast<int32_t>(r);
            if (--gate == 0) {
                gate = kThirdStagePumpGate;
                if (r < size && pump()) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

void LayThirdStage(int32_t n, QueenArray& FerzX, QueenArray& FerzY)
{
    LayRuns(n, FerzX, FerzY, [] { return false; });
}

BoardCheck RunThirdStage(int32_t n, QueenArray& FerzX, QueenArray& FerzY, SolverHost& host)
{
    const bool laid = LayRuns(n, FerzX, FerzY, [&host] {
        host.DoEvents();
        return host.StopFlag();
    });
    if (!laid) {
        return BoardCheck::Stopped;
    }
    return CheckDiagonals(n, FerzX, FerzY, host);
}
