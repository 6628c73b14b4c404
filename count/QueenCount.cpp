// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QueenCount.h"

#include "CountMethods.h"

// Sends boards of 16 to 19 queens to the pair method and other sizes to the border one. Describing
// and counting share this test, so a scheme's units match those counted.
bool CountsByPairs(int32_t n)
{
    return n >= 16 && n <= 19;
}

CountScheme DescribeCount(int32_t n)
{
    return CountsByPairs(n) ? DescribePairCount(n) : DescribeBorderCount(n);
}

QueenCount CountQueens(const CountJob& job)
{
    return CountsByPairs(job.n) ? CountByPairs(job) : CountByBorders(job);
}

QueenCount CountQueens(int32_t n, int threads, CountProgress* progress)
{
    CountJob job;
    job.n = n;
    job.threads = threads;
    job.progress = progress;
    return CountQueens(job);
}
