// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the two ways of counting, border settings and halves met in the middle, against a plain
// counter of its own, side by side in one run and taking turns so that the ratios hold on a busy
// machine: bitboards, the mirror image of the first row's left half, threads taking the placements
// of the first two rows from a shared index. Prints a Markdown table of medians; CountQueens takes
// the method marked for each n.
// Usage: marvisto-bench-count [--repeat K] [--max N]   (defaults: 3 runs each, n up to 18)
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "CountMethods.h"
#include "QueenCount.h"

namespace {

// Placements below one of the first two rows, by plain depth-first search.
uint64_t Below(uint32_t full, uint32_t cols, uint32_t left, uint32_t right)
{
    if (cols == full) {
        return 1;
    }
    uint64_t count = 0;
    for (uint32_t free = full & ~(cols | left | right); free != 0; free &= free - 1) {
        const uint32_t bit = free & (0U - free);
        count += Below(full, cols | bit, (left | bit) << 1, (right | bit) >> 1);
    }
    return count;
}

// The baseline: each placement of the first two rows with the first queen in the left half (and,
// for odd n, in the middle column with the second one left of it) is a task; every count is doubled
// for the mirror image.
uint64_t BaselineCount(int n, int threads)
{
    const uint32_t full = (1U << n) - 1;
    struct Task {
        uint32_t cols, left, right;
    };
    std::vector<Task> tasks;
    for (int first = 0; first < (n + 1) / 2; ++first) {
        const uint32_t a = 1U << first;
        const uint32_t limit = n % 2 == 1 && first == n / 2 ? (1U << first) - 1 : full;
        for (uint32_t free = full & ~(a | a << 1 | a >> 1) & limit; free != 0; free &= free - 1) {
            const uint32_t b = free & (0U - free);
            tasks.push_back({a | b, ((a << 1) | b) << 1, ((a >> 1) | b) >> 1});
        }
    }
    std::atomic<size_t> next{0};
    std::vector<uint64_t> sums(static_cast<size_t>(threads), 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (size_t i = next++; i < tasks.size(); i = next++) {
                sums[static_cast<size_t>(t)] += Below(full, tasks[i].cols, tasks[i].left & full, tasks[i].right);
            }
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
    uint64_t total = 0;
    for (uint64_t s : sums) {
        total += s;
    }
    return 2 * total;
}

int Processors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    int repeat = 3;
    int maxN = 18;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--repeat") == 0) {
            repeat = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--max") == 0) {
            maxN = std::min(kCountMaxN, std::atoi(argv[i + 1]));
        }
    }
    const int all = Processors();
    struct Row {
        int n, threads;
    };
    std::vector<int> threads{1};
    if (all >= 2) {
        threads.push_back(2);
    }
    if (all > 2) {
        threads.push_back(all);
    }
    // One thread only for 16, two up to 17: the baseline takes minutes beyond.
    std::vector<Row> rows;
    for (int n = 16; n <= maxN; ++n) {
        for (const int t : threads) {
            if (t == all || (t == 1 && n == 16) || (t == 2 && n <= 17)) {
                rows.push_back({n, t});
            }
        }
    }
    std::printf("## Counting all placements (median of %d, %d processors)\n\n", repeat, all);
    std::printf(
        "| n | threads | baseline s | borders s | pairs s | baseline / CountQueens | borders / pairs | same count "
        "|\n|---:|---:|---:|---:|---:|---:|---:|:---:|\n");
    for (const Row& row : rows) {
        CountJob job;
        job.n = row.n;
        job.threads = row.threads;
        uint64_t plain = 0;
        QueenCount borders;
        QueenCount pairs;
        std::vector<double> times[3];
        auto timed = [](std::vector<double>& into, auto&& f) {
            const auto start = std::chrono::steady_clock::now();
            f();
            into.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        };
        for (int r = 0; r < repeat; ++r) {
            timed(times[0], [&] { plain = BaselineCount(row.n, row.threads); });
            timed(times[1], [&] { borders = CountByBorders(job); });
            timed(times[2], [&] { pairs = CountByPairs(job); });
        }
        double median[3];
        for (int k = 0; k < 3; ++k) {
            std::sort(times[k].begin(), times[k].end());
            median[k] = times[k][times[k].size() / 2];
        }
        const bool same =
            plain == borders.all && plain == pairs.all && borders.essentiallyDifferent == pairs.essentiallyDifferent;
        const double chosen = CountsByPairs(row.n) ? median[2] : median[1];
        std::printf("| %d | %d | %.3f | %.3f%s | %.3f%s | %.2f | %.2f | %s |\n", row.n, row.threads, median[0],
                    median[1], CountsByPairs(row.n) ? "" : " *", median[2], CountsByPairs(row.n) ? " *" : "",
                    median[0] / chosen, median[1] / median[2], same ? "yes" : "NO");
        std::fflush(stdout);
    }
    std::printf("\n* the method CountQueens takes for this n\n");
    return 0;
}
