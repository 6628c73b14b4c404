// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Timings of the solver: the reference block search against the fast one, pass 2 searched ahead
// against after pass 1, every n of 6..1000 through RunStages, huge n against a bare construction of
// the same placement with the release of the arrays and the longest stretch without a pump call,
// the peak memory, and the largest n against the fill floor of the machine.
// Usage: marvisto-bench-solver [--max-chain N] [--only reference|ahead|stages|huge|floor]...
//   --max-chain: the largest chain-path n, default 100000000; --only: these tables alone.
#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "AutoPoiskM.h"
#include "AutoPoiskReference.h"
#include "Chain.h"
#include "ChainLay.h"
#include "PermTables.h"
#include "RunMemory.h"
#include "RunStages.h"
#include "SolverHost.h"
#include "ThirdStage.h"

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock never goes backwards, so the difference is never negative; the double keeps
// fractions of a millisecond.
double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A host whose pump looks at the clock on every 64th call and would run the event loop every
// 15 ms, as a window's time-sliced pump does.
class SlicedHost : public NullSolverHost {
public:
    void DoEvents() override
    {
        // Of every 64 calls, 63 cost one decrement and one test; only the one that brings the
        // countdown to 0 reads the clock.
        if (--countdown_ != 0) {
            return;
        }
        countdown_ = 64;
        const auto now = Clock::now();
        // The 15 ms count from the last accepted reading. A shorter interval leaves last_ alone,
        // so time adds up over several readings.
        if (now - last_ >= std::chrono::milliseconds(15)) {
            last_ = now;
        }
    }

private:
    uint32_t countdown_ = 64;
    Clock::time_point last_ = Clock::now();
};

// The best of a few runs, to keep other load on the machine out of the figures.
template <typename F>
double BestOf(int runs, F&& f)
{
    // Larger than any real timing, so the first run always replaces it. With runs at 0 or less
    // this value itself would come back.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        // Everything f does is timed, including any clearing of arrays inside it, and f is called
        // anew for each run, so it has to restore its own starting state.
        f();
        best = std::min(best, MillisecondsSince(start));
    }
    return best;
}

// Runs both searches on the same boards and compares their arrays entry by entry, so the table
// shows the gain in speed and whether the fast search still gives the reference's placement.
void ReferenceAgainstFast(const PermTables& tables)
{
    std::printf("## Block search: reference against fast (block-search n <= 57)\n\n");
    std::printf("| n | reference ms | fast ms | ratio | same result |\n|---:|---:|---:|---:|:---:|\n");
    double totalRef = 0;
    double totalFast = 0;
    for (int32_t n = 8; n <= 57; ++n) {
        // A clear chain order settles this n without a block search, so there is nothing to
        // compare.
        if (FirstClearOrder(n, tables) != nullptr) {
            continue;
        }
        QueenArray X1, Y1, X2, Y2;
        NullSolverHost host;
        bool same = true;
        // The arrays are cleared inside the timed function for both searches, so that cost falls
        // on each side alike and no run starts from the queens of the run before.
        const double ref = BestOf(3, [&] {
            X1.assign(n + 1, 0);
            Y1.assign(n + 1, 0);
            AutoPoiskReference(n, X1, Y1, tables, host);
        });
        const double fast = BestOf(3, [&] {
            X2.assign(n + 1, 0);
            Y2.assign(n + 1, 0);
            AutoPoisk(n, X2, Y2, tables, host);
        });
        // Outside the timing; it sees the arrays as the last of the three runs left them.
        same = X1 == X2 && Y1 == Y2;
        totalRef += ref;
        totalFast += fast;
        std::printf("| %d | %.3f | %.3f | %.1f | %s |\n", n, ref, fast, ref / fast, same ? "yes" : "NO");
    }
    // The last ratio is that of the totals, not a mean of the rows, so the slow boards weigh most
    // in it.
    std::printf("| all | %.1f | %.1f | %.1f | |\n\n", totalRef, totalFast, totalRef / totalFast);
}

// Takes a copy, so sorting leaves the caller's order alone; AheadAgainstAfter needs that, as its
// vectors run in parallel. The list must not be empty. For 1, 2, 3, 4 mid is 2 and the result (2 +
// 3) / 2 = 2.5; for 1, 2, 3 mid is 1 and the result 2.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Pass 2 searched ahead on a worker thread (the default) against pass 2 after pass 1 on the calling
// thread (aheadAfter = 0), on every n of 8..1000 that reaches the block search. The two run
// alternately, best of three each, so that a change of load on the machine meets both alike.
void AheadAgainstAfter(const PermTables& tables)
{
    // Parallel vectors: index i is the same board in all three.
    struct Rows {
        std::vector<double> ahead;
        std::vector<double> after;
        std::vector<double> ratio;
    };
    Rows all;
    Rows twoPasses;
    int differ = 0;
    BlockSearchOptions withWorker;
    BlockSearchOptions without;
    without.aheadAfter = 0;
    for (int32_t n = 8; n <= kBlockSearchMaxN; ++n) {
        if (FirstClearOrder(n, tables) != nullptr) {
            continue;
        }
        QueenArray X1, Y1, X2, Y2;
        BlockSearchStats stats;
        // Both minima live outside the lambdas, so each call can only lower them. The clock starts
        // after the arrays are cleared, so here the clearing is not timed, unlike in
        // ReferenceAgainstFast.
        double ahead = 1e300;
        double after = 1e300;
        const auto runAhead = [&] {
            // A new host for each run starts with a full countdown and a fresh 15 ms, so no run
            // inherits pump state from the one before.
            SlicedHost host;
            X1.assign(n + 1, 0);
            Y1.assign(n + 1, 0);
            const auto start = Clock::now();
            AutoPoisk(n, X1, Y1, tables, host, &stats, withWorker);
            ahead = std::min(ahead, MillisecondsSince(start));
        };
        const auto runAfter = [&] {
            SlicedHost host;
            X2.assign(n + 1, 0);
            Y2.assign(n + 1, 0);
            const auto start = Clock::now();
            AutoPoisk(n, X2, Y2, tables, host, nullptr, without);
            after = std::min(after, MillisecondsSince(start));
        };
        for (int i = 0; i < 3; ++i) {
            // The order of the pairs is ahead-after, after-ahead, ahead-after, so neither variant
            // always has the first turn.
            if (i % 2 == 0) {
                runAhead();
                runAfter();
            } else {
                runAfter();
                runAhead();
            }
        }
        // The conditional is evaluated before the addition: a board adds 1 when either array
        // differs, else 0.
        differ += X1 == X2 && Y1 == Y2 ? 0 : 1;
        // Each board goes into the full list; one whose ahead run recorded two passes goes into
        // the second list too. The null pointer stands for "not in the second list" and is
        // skipped.
        for (Rows* rows : {&all, stats.passes.size() == 2 ? &twoPasses : nullptr}) {
            if (rows != nullptr) {
                rows->ahead.push_back(ahead);
                rows->after.push_back(after);
                // Above 1 means that searching ahead was the faster way.
                rows->ratio.push_back(after / ahead);
            }
        }
    }
    std::printf("## Block search: pass 2 searched ahead against after pass 1 (aheadAfter = 0)\n\n");
    std::printf("Pump reading the clock every 64th call; best of 3 each, run alternately.\n\n");
    std::printf("| block-search n | boards | median ms ahead | median ms after | ratio of medians | median ratio "
                "| total s ahead | total s after |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    const auto row = [&](const char* name, const Rows& rows) {
        double totalAhead = 0;
        double totalAfter = 0;
        for (size_t i = 0; i < rows.ahead.size(); ++i) {
            totalAhead += rows.ahead[i];
            totalAfter += rows.after[i];
        }
        const double ahead = Median(rows.ahead);
        const double after = Median(rows.after);
        // The two ratios answer different questions. With ahead times 1, 2, 9 and after times 3,
        // 2, 9 the medians are 2 and 3, a ratio of 1.50, while the ratios of the boards are 3, 1,
        // 1 with a median of 1.00.
        std::printf("| %s | %zu | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", name, rows.ahead.size(), ahead, after,
                    after / ahead, Median(rows.ratio), totalAhead / 1000, totalAfter / 1000);
    };
    row("all", all);
    row("pass 1 without a placement", twoPasses);
    std::printf("\nThe placements differ on %d boards.\n\n", differ);
}

// Prints one table row for one kind of host; main prints the header first. Total, worst and the
// count over 50 ms cover every n, while median and percentile cover only the n without a clear
// chain order, which would otherwise be lost among the other boards.
template <typename Host>
void AllSmallBoards(const PermTables& tables, const char* hostName)
{
    std::vector<double> times;
    double total = 0;
    double worst = 0;
    int32_t worstN = 0;
    int over = 0;
    for (int32_t n = 6; n <= 1000; ++n) {
        Host host;
        QueenArray X(n + 1, 0), Y(n + 1, 0);
        RunStats st;
        // The arrays are allocated once for each n and only refilled here, so the allocation stays
        // out of the time.
        const double ms = BestOf(2, [&] {
            std::fill(X.begin(), X.end(), 0);
            std::fill(Y.begin(), Y.end(), 0);
            RunStages(n, X, Y, tables, host, &st);
        });
        // A true result means the placement is invalid. The check follows the timing and sees the
        // second run's arrays; its message lands among the table's rows.
        if (CheckDiagonals(n, X, Y)) {
            std::printf("INVALID placement for n = %d\n", n);
        }
        if (FirstClearOrder(n, tables) == nullptr) {
            times.push_back(ms);
        }
        total += ms;
        over += ms > 50 ? 1 : 0;
        if (ms > worst) {
            worst = ms;
            worstN = n;
        }
    }
    std::sort(times.begin(), times.end());
    // Both figures are entries of the sorted list, with no averaging: of 10 times, index 5 (the
    // sixth) is the median and index 9 (the last) the 90th percentile.
    std::printf("| %s | %.2f | %.2f (n = %d) | %.2f | %.2f | %d |\n", hostName, total / 1000, worst, worstN,
                times[times.size() / 2], times[times.size() * 9 / 10], over);
}

// A host that notes the longest time between two of its pump calls, from the first call on: what
// a window's event loop would wait at most on top of its time slice.
class GapHost : public NullSolverHost {
public:
    void DoEvents() override
    {
        const auto now = Clock::now();
        // The first call has no predecessor and only sets last_. The time from the last call to
        // the end of the work is not counted either.
        if (calls_++ > 0) {
            longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
        }
        last_ = now;
    }
    double LongestMs() const { return longest_; }

private:
    uint64_t calls_ = 0;
    Clock::time_point last_;
    double longest_ = 0;
};

// Writes the placement the search settles on for these n (the first chain order free of attacks,
// or else the third stage) with a plain loop: no test, no pump.
void BareLay(int64_t n, const PermTables& tables, QueenArray& X, QueenArray& Y)
{
    // Makes the same choice as the search, so that ChainPath can compare the two results entry by
    // entry.
    if (const int32_t* order = FirstClearOrder(n, tables)) {
        LayChainOrder(n, order, X, Y);
    } else {
        LayThirdStage(static_cast<int32_t>(n), X, Y);
    }
}

void ChainPath(const PermTables& tables, int64_t maxN)
{
    std::printf("## Huge n (n mod 60 = 40: order 24 places the queens; n mod 60 = 44: the third stage)\n\n");
    std::printf("New arrays take zero pages from the system, so the first writes of a run fault them in; the bare\n"
                "construction pays the same. \"Again\" runs on the arrays of the run before. Release gives the\n"
                "two arrays back in slices; the pump interval is the longest time between two pump calls of a\n"
                "run or of the release (what the window's event loop waits at most on top of its time slice).\n\n");
    std::printf("| n | run on new arrays ms | bare construction ms | ratio | run again ms | bare loop again ms | ratio "
                "| release ms | longest pump interval ms |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    // Each power of ten up to maxN gives two rows; a maxN below 100000 gives none.
    for (int64_t decade = 100000; decade <= maxN; decade *= 10) {
        // 100000 = 60 × 1666 + 40, and 40 × 10 = 400 leaves 40 again, so every decade has n mod 60
        // = 40 and decade + 4 has 44. A different starting value would break the heading's claim.
        for (const int64_t n : {decade, decade + 4}) {
            const int runs = n >= 100000000 ? 2 : 3;
            double fresh = 1e300;
            double bare = 1e300;
            double again = 1e300;
            double bareAgain = 1e300;
            double release = 1e300;
            double gap = 0;
            for (int i = 0; i < runs; ++i) {
                // One host serves both runs below, so the short step from the first run to the
                // second counts as a pump interval too.
                GapHost host;
                // Started before the arrays are constructed, so their allocation is part of the
                // fresh figure.
                auto start = Clock::now();
                QueenArray X(static_cast<size_t>(n) + 1);
                QueenArray Y(static_cast<size_t>(n) + 1);
                RunStages(static_cast<int32_t>(n), X, Y, tables, host);
                fresh = std::min(fresh, MillisecondsSince(start));
                // The same arrays again: their pages are already in memory, so this time leaves
                // out the page faults.
                start = Clock::now();
                RunStages(static_cast<int32_t>(n), X, Y, tables, host);
                again = std::min(again, MillisecondsSince(start));

                // X and Y are still alive here, so four arrays are held at once; the peak memory
                // printed at the end includes that.
                start = Clock::now();
                QueenArray BX(static_cast<size_t>(n) + 1);
                QueenArray BY(static_cast<size_t>(n) + 1);
                BareLay(n, tables, BX, BY);
                bare = std::min(bare, MillisecondsSince(start));
                start = Clock::now();
                BareLay(n, tables, BX, BY);
                bareAgain = std::min(bareAgain, MillisecondsSince(start));
                // Compared only after both bare timings, so the reading does not disturb them.
                if (BX != X || BY != Y) {
                    std::printf("the bare construction of n = %lld differs from the search's\n",
                                static_cast<long long>(n));
                }

                // A separate host, because nothing pumps during the bare loops: with the first
                // host that whole stretch would count as one long interval.
                GapHost releaseHost;
                start = Clock::now();
                ReleaseQueenArray(X, releaseHost);
                ReleaseQueenArray(Y, releaseHost);
                release = std::min(release, MillisecondsSince(start));
                // Times keep the best of the runs, but the interval keeps the worst over all runs
                // and both hosts.
                gap = std::max({gap, host.LongestMs(), releaseHost.LongestMs()});
            }
            std::printf("| %lld | %.1f | %.1f | %.2f | %.1f | %.1f | %.2f | %.1f | %.2f |\n", static_cast<long long>(n),
                        fresh, bare, fresh / bare, again, bareAgain, again / bareAgain, release, gap);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in units of 1024 bytes. It is the peak of the whole process so far,
    // including tables printed earlier.
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
    std::printf("\nPeak resident memory: %.0f MB, %.2f bytes a queen at n = %lld.\n\n", peak / (1024.0 * 1024.0),
                peak / static_cast<double>(maxN), static_cast<long long>(maxN));
}

// The least a run of n queens can cost on this machine: two fresh int32 arrays of n + 1 entries,
// asking for transparent huge pages, each element written once, by one thread for each processor
// over contiguous slices. Milliseconds, the unmapping not counted.
double FillFloor(int64_t n)
{
    constexpr size_t kHuge = size_t{2} << 20;
    // Rounded up to whole 2 MiB pages: n = 100000000 needs 400000004 bytes, which is a little over
    // 190 pages, so 191 pages or 400556032 bytes.
    const size_t bytes = (static_cast<size_t>(n + 1) * sizeof(int32_t) + kHuge - 1) / kHuge * kHuge;
    const auto start = Clock::now();
    int32_t* arrays[2];
    void* mapped[2];
    for (int a = 0; a < 2; ++a) {
        // mmap aligns only to the ordinary page size. The extra kHuge leaves room to move the
        // start up to a 2 MiB boundary and still have all the bytes behind it.
        mapped[a] = mmap(nullptr, bytes + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped[a] == MAP_FAILED) {
            std::perror("mmap");
            std::exit(1);
        }
        const uintptr_t aligned = (reinterpret_cast<uintptr_t>(mapped[a]) + kHuge - 1) / kHuge * kHuge;
        // Only a hint, so its result is not looked at; if the system declines, the same loops fill
        // ordinary pages.
        madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
        arrays[a] = reinterpret_cast<int32_t*>(aligned);
    }
    // hardware_concurrency may return 0 when the number is unknown; at least one thread is needed
    // for the division into slices.
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (int k = 0; k < threads; ++k) {
        // k is copied because the loop changes it while the thread runs. The rest is taken by
        // reference, which holds because the threads are joined before this function returns.
        workers.emplace_back([&, k] {
            // Each slice ends where the next begins, so nothing is missed or written twice: 10
            // entries over 4 threads split at 0, 2, 5, 7, 10. The product is formed in 64 bits, as
            // it passes the 32-bit range for large n.
            const int64_t from = (n + 1) * k / threads;
            const int64_t to = (n + 1) * (k + 1) / threads;
            for (int64_t i = from; i < to; ++i) {
                // The largest index is n, so the cast still fits at n = 2147483647.
                arrays[0][i] = static_cast<int32_t>(i);
                arrays[1][i] = static_cast<int32_t>(i);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    const double ms = MillisecondsSince(start);
    // Unmaps from the address mmap returned and with the full length, not from the aligned start.
    for (void* m : mapped) {
        munmap(m, bytes + kHuge);
    }
    return ms;
}

// RunStages on fresh arrays, as marvisto-solve runs it, in milliseconds.
double SolverRun(int64_t n, const PermTables& tables)
{
    NullSolverHost host;
    const auto start = Clock::now();
    QueenArray X(static_cast<size_t>(n) + 1);
    QueenArray Y(static_cast<size_t>(n) + 1);
    RunStages(static_cast<int32_t>(n), X, Y, tables, host);
    // The time is taken before X and Y are destroyed, so their release is left out, as the
    // unmapping is in FillFloor.
    return MillisecondsSince(start);
}

void AgainstFloor(const PermTables& tables)
{
    std::printf("## The largest n against the fill floor\n\n");
    std::printf("Floor: two fresh int32 arrays of n + 1 asking for huge pages, filled once by %u threads in\n"
                "contiguous slices, median of 3. Solver: RunStages on fresh arrays, better of 2. Measured\n"
                "alternately, floor first.\n\n",
                std::max(1u, std::thread::hardware_concurrency()));
    std::printf(
        "| n | floor ms | solver ms | solver / floor | solver / solver at 10^8 |\n|---:|---:|---:|---:|---:|\n");
    // 0 means no n has been measured yet; the first one measured becomes the base and shows 1.00
    // in its own row.
    double base = 0;
    for (const int64_t n : {int64_t{100000000}, int64_t{1000000000}, int64_t{2147483647}}) {
        // The floor's arrays and the solver's are never held at once.
        if (!EnoughMemoryForRun(n)) {
            std::printf("| %lld | — | — | not enough memory | |\n", static_cast<long long>(n));
            continue;
        }
        // The runs go floor, solver, floor, solver, floor. FillFloor unmaps its arrays before
        // SolverRun allocates, which keeps the two from adding up in memory.
        std::vector<double> floors;
        double solver = 1e300;
        for (int i = 0; i < 3; ++i) {
            floors.push_back(FillFloor(n));
            if (i < 2) {
                solver = std::min(solver, SolverRun(n, tables));
            }
        }
        const double floor = Median(floors);
        if (base == 0) {
            base = solver;
        }
        std::printf("| %lld | %.1f | %.1f | %.2f | %.2f |\n", static_cast<long long>(n), floor, solver, solver / floor,
                    solver / base);
        // Output to a file or pipe is buffered; flushing shows each row as soon as its long
        // measurement is done.
        std::fflush(stdout);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    int64_t maxChain = 100000000;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        // The value is taken by advancing i, so the loop does not read it as an option. An option
        // without a value at the end, like an unknown argument, is passed over.
        if (std::strcmp(argv[i], "--max-chain") == 0 && i + 1 < argc) {
            maxChain = std::atoll(argv[++i]);
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only.emplace_back(argv[++i]);
        }
    }
    const auto wanted = [&only](const char* table) {
        // Names are compared exactly: without --only every table runs, and a name that matches
        // none selects nothing.
        return only.empty() || std::find(only.begin(), only.end(), table) != only.end();
    };
    NullSolverHost host;
    // Built once, before any timing, and passed to the tables as const, so the build is in none of
    // the figures.
    PermTables tables;
    BuildPermTables(tables, host);

    if (wanted("reference")) {
        ReferenceAgainstFast(tables);
    }
    if (wanted("ahead")) {
        AheadAgainstAfter(tables);
    }
    if (wanted("stages")) {
        std::printf("## Every n of 6..1000 through RunStages\n\n");
        std::printf("| host | total s | worst ms | block-search n: median ms | 90th percentile ms | n over 50 ms |\n");
        std::printf("|---|---:|---:|---:|---:|---:|\n");
        // The same sweep under two hosts; the difference between the rows shows what the
        // clock-reading pump adds.
        AllSmallBoards<NullSolverHost>(tables, "no-op pump");
        AllSmallBoards<SlicedHost>(tables, "pump reading the clock every 64th call");
        std::printf("\n");
    }
    if (wanted("huge")) {
        ChainPath(tables, maxChain);
    }
    if (wanted("floor")) {
        AgainstFloor(tables);
    }
    return 0;
}
