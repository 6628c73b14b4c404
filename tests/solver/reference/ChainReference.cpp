// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChainReference.h"

#include <stdexcept>

#include "PermTables.h"
#include "SolverHost.h"

namespace {

// The same refusals as the fast forms, so that both can be called on the same inputs.
void RequireSize(int64_t n, const QueenArray& FerzX, const QueenArray& FerzY)
{
    // A negative n is raised to 0 before the cast, which would otherwise turn it into a huge size.
    // The extra entry is the unused index 0.
    const auto need = static_cast<size_t>(n < 0 ? 0 : n) + 1;
    if (FerzX.size() < need || FerzY.size() < need) {
        throw std::invalid_argument("FerzX and FerzY must hold n + 1 entries");
    }
}

}  // namespace

ChainOutcome RunChainReference(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables,
                               SolverHost& host, ChainStats* stats)
{
    if (n < 4) {
        throw std::invalid_argument("the chain construction needs n >= 4");
    }
    RequireSize(n, FerzX, FerzY);
    ChainStats local;
    ChainStats& st = stats != nullptr ? *stats : local;
    st = ChainStats{};

    const int32_t count = tables.Perm4Count;
    for (int32_t k = 1; k <= count; ++k) {
        st.order = k;
        int64_t r = 0;
        int m = 0;
        // Each turn opens a chain at the order's next column and extends it by fours. For n = 8
        // and the order 2 4 1 3, rows 1 to 8 get columns 2 6 4 8 1 5 3 7.
        while (r < n) {
            ++m;
            ++r;
            int64_t x = tables.Perm4[k][m];
            FerzX[r] = static_cast<int32_t>(x);
            FerzY[r] = static_cast<int32_t>(r);
            while (r < n && x + 4 <= n) {
                ++r;
                x += 4;
                FerzX[r] = static_cast<int32_t>(x);
                FerzY[r] = static_cast<int32_t>(r);
                // The queen that opens a chain gets no look and no pump, so a full board makes n -
                // 4 of each. On a stop, the rows up to stopRow belong to the current order.
                if (host.StopFlag()) {
                    st.stopRow = r;
                    return ChainOutcome::Stopped;
                }
                host.DoEvents();
            }
        }
        if (!CheckDiagonals(n, FerzX, FerzY)) {
            return ChainOutcome::Found;
        }
    }
    return ChainOutcome::Exhausted;
}

// Skips whole chains until r falls inside one. For n = 10 and the order 2 4 1 3 the chains hold 3,
// 2, 3 and 2 rows, so row 6 opens the third and gives column 1. A row past n gives 0.
int32_t ChainColumn(int64_t n, const int32_t order[4], int64_t r)
{
    int64_t start = 1;
    for (int m = 0; m < 4; ++m) {
        // The chain from column p holds the columns p, p + 4, ... up to n.
        const int64_t len = (n - order[m]) / 4 + 1;
        if (r < start + len) {
            return static_cast<int32_t>(order[m] + 4 * (r - start));
        }
        start += len;
    }
    return 0;
}

bool CheckDiagonalsPairs(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY)
{
    if (n < 2) {
        return false;
    }
    RequireSize(n, FerzX, FerzY);
    for (int64_t i = 1; i <= n; ++i) {
        for (int64_t j = 1; j <= n; ++j) {
            if (j == i) {
                continue;
            }
            const int64_t dx = static_cast<int64_t>(FerzX[i]) - FerzX[j];
            const int64_t dy = static_cast<int64_t>(FerzY[i]) - FerzY[j];
            // dx keeps its sign, so a clash shows in just one order of the pair: columns 2 and 5
            // with rows 3 apart match as 5 - 2, not as 2 - 5. Hence both orders are visited.
            if (dx == (dy < 0 ? -dy : dy)) {
                return true;
            }
        }
    }
    return false;
}
