// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountParts.h"

#include <cstddef>

namespace {

// A million parts times the sum of millions of estimates of up to 2^40 or more outgrows 64 bits.
__extension__ typedef unsigned __int128 Wide;

}  // namespace

std::vector<bool> PartUnits(const std::vector<uint64_t>& work, uint64_t part, uint64_t parts)
{
    Wide total = 0;
    for (const uint64_t w : work) {
        total += w;
    }
    std::vector<bool> in(work.size(), false);
    // Unit u goes to part 1 + floor(middle * parts / total), middle = before + w / 2, computed
    // twice over to stay whole; a total of zero puts every unit into part 1.
    Wide before = 0;
    for (std::size_t u = 0; u < work.size(); ++u) {
        const Wide middle2 = 2 * before + work[u];
        Wide index = total == 0 ? 0 : middle2 * parts / (2 * total);
        if (index >= parts) {
            index = parts - 1;
        }
        in[u] = index + 1 == part;
        before += work[u];
    }
    return in;
}
