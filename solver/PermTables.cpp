// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PermTables.h"

#include "SolverHost.h"

namespace {

// Depth-first generation of all permutations of 1..s; each complete arrangement a[1..s] is handed
// to store with its running number. Values are tried in ascending order at every depth, so the
// arrangements come out in lexicographic order.
template <typename Store>
void GeneratePermutations(int32_t s, int32_t& count, Store store, SolverHost& host)
{
    int32_t a[kLongestPerm + 1] = {};
    for (;;) {
        a[1] += 1;
        if (a[1] > s) {
            return;
        }
        int32_t d = 2;
        a[2] = 0;
        for (;;) {
            int32_t v = a[d] + 1;
            for (; v <= s; ++v) {
                bool used = false;
                for (int32_t i = 1; i < d; ++i) {
                    used = used || a[i] == v;
                }
                if (!used) {
                    break;
                }
            }
            if (v <= s) {
                a[d] = v;
                if (d < s) {
                    ++d;
                    a[d] = 0;
                    continue;
                }
                ++count;
                store(count, a);
            }
            // Step back: after a stored arrangement or an exhausted depth.
            --d;
            host.DoEvents();
            if (d == 1) {
                break;
            }
        }
    }
}

}  // namespace

void BuildPermTables(PermTables& tables, SolverHost& host)
{
    GeneratePermutations(
        4, tables.Perm4Count,
        [&](int32_t k, const int32_t* a) {
            for (int32_t p = 1; p <= 4; ++p) {
                tables.Perm4[k][p] = a[p];
            }
        },
        host);
    for (int32_t s = 3; s <= kLongestPerm; ++s) {
        GeneratePermutations(
            s, tables.PermCount[s],
            [&](int32_t k, const int32_t* a) {
                for (int32_t p = 1; p <= s; ++p) {
                    tables.PermTable[s][k][p] = a[p];
                }
            },
            host);
    }
}
