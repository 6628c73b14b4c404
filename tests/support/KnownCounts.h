// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The known numbers of placements of n queens, all and essentially different (OEIS A000170 and
// A002562), n from 1 to 19.
#include <cstdint>

namespace testfiles {

constexpr int kKnownCountsTo = 19;
constexpr uint64_t kKnownAll[kKnownCountsTo] = {1,       0,        0,        2,         10,        4,     40,
                                                92,      352,      724,      2680,      14200,     73712, 365596,
                                                2279184, 14772512, 95815104, 666090624, 4968057848};
constexpr uint64_t kKnownDifferent[kKnownCountsTo] = {
    1, 0, 0, 1, 2, 1, 6, 12, 46, 92, 341, 1787, 9233, 45752, 285053, 1846955, 11977939, 83263591, 621012754};

}  // namespace testfiles
