// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The benchmarks' bare baselines: the chain order that the search settles on, and its board laid by
// a plain loop, so that every harness compares against the same choice.
#include <cstdint>

#include "Chain.h"
#include "PermTables.h"
#include "QueenArray.h"

// The first order of Perm4 whose board has no attack, or nullptr.
inline const int32_t* FirstClearOrder(int64_t n, const PermTables& tables)
{
    for (int32_t k = 1; k <= tables.Perm4Count; ++k)
        if (!ChainOrderClashes(n, &tables.Perm4[k][1]))
            return &tables.Perm4[k][1];
    return nullptr;
}

// That order's board, each element written once: no test, no pump.
inline void LayChainOrder(int64_t n, const int32_t* order, QueenArray& X, QueenArray& Y)
{
    int64_t r = 0;
    for (int m = 0; m < 4; ++m)
        for (int64_t c = order[m]; c <= n; c += 4) {
            ++r;
            X[r] = static_cast<int32_t>(c);
            Y[r] = static_cast<int32_t>(r);
        }
}
