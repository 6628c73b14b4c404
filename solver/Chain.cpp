// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Chain.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <stdexcept>

#include "ColumnRuns.h"
#include "PermTables.h"
#include "Slices.h"
#include "SolverHost.h"

namespace {

void RequireSize(int64_t n, const QueenArray& FerzX, const QueenArray& FerzY)
{
    const auto need = static_cast<size_t>(n < 0 ? 0 : n) + 1;
    if (FerzX.size() < need || FerzY.size() < need) {
        throw std::invalid_argument("FerzX and FerzY must hold n + 1 entries");
    }
}

void RequireChainSize(int64_t n)
{
    if (n < 4) {
        throw std::invalid_argument("the chain construction needs n >= 4");
    }
}

// Number of queens of the chain that starts in column p: columns p, p + 4, ... up to n.
int64_t ChainLength(int64_t n, int64_t p)
{
    return (n - p) / 4 + 1;
}

// Two chains clash when some queen t of chain a (row ra + t, column pa + 4t) and some queen u of
// chain b share a diagonal: with d = t - u, either 3d = (ra - rb) - (pa - pb) (equal differences)
// or 5d = -(ra - rb) - (pa - pb) (opposite ones), and d lies in -(lb - 1)..(la - 1).
bool ChainsClash(int64_t ra, int64_t pa, int64_t la, int64_t rb, int64_t pb, int64_t lb)
{
    const int64_t dr = ra - rb;
    const int64_t dp = pa - pb;
    const auto reachable = [&](int64_t d) { return d >= -(lb - 1) && d <= la - 1; };
    const int64_t same = dr - dp;
    if (same % 3 == 0 && reachable(same / 3)) {
        return true;
    }
    const int64_t opposite = -(dr + dp);
    return opposite % 5 == 0 && reachable(opposite / 5);
}

bool CheckDiagonalsSorted(int64_t n, const QueenArray& FerzX, const QueenArray& FerzY)
{
    std::vector<int64_t> keys(static_cast<size_t>(n));
    for (int sum = 0; sum < 2; ++sum) {
        for (int64_t i = 1; i <= n; ++i) {
            const int64_t x = FerzX[i];
            const int64_t y = FerzY[i];
            keys[i - 1] = sum != 0 ? x + y : x - y;
        }
        std::sort(keys.begin(), keys.end());
        if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) {
            return true;
        }
    }
    return false;
}

// A stretch of consecutive queens whose columns and rows each change by a constant step: its
// diagonals x - y and x + y are arithmetic progressions. The boards that the chain construction and
// the third stage lay consist of a handful of such runs.
struct QueenRun {
    int64_t count;
    int64_t x;  // the first queen
    int64_t y;
    int64_t dx;  // the step, 0 while the run holds one queen
    int64_t dy;
};

// With more runs than this, comparing every pair of them costs more than the bitsets do.
constexpr int kMaxRuns = 64;

// The runs of a stretch of queens, in queen order; fixed storage, so that a worker thread scanning
// a slice of the board allocates nothing.
struct RunList {
    QueenRun runs[kMaxRuns];
    int count = 0;

    QueenRun& back() { return runs[count - 1]; }
    bool push(const QueenRun& run)
    {
        if (count == kMaxRuns) {
            return false;
        }
        runs[count++] = run;
        return true;
    }
};

// Products of two diagonals' worth of numbers need more than 64 bits.
__extension__ typedef __int128 Wide;

Wide Mod(Wide value, Wide modulus)
{
    const Wide rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

// The inverse of a modulo m, for a and m coprime (0 for m = 1).
int64_t InverseMod(int64_t a, int64_t m)
{
    int64_t r0 = m;
    int64_t r1 = a % m;
    int64_t u0 = 0;
    int64_t u1 = 1;
    while (r1 != 0) {
        const int64_t quotient = r0 / r1;
        r0 -= quotient * r1;
        std::swap(r0, r1);
        u0 -= quotient * u1;
        std::swap(u0, u1);
    }
    return static_cast<int64_t>(Mod(u0, m));
}

// Whether {a + k p : 0 <= k < la} and {b + m q : 0 <= m < lb} share a value. The values of both
// are diagonals of a board, so they and their spans stay far inside 64 bits.
bool ProgressionsMeet(int64_t a, int64_t p, int64_t la, int64_t b, int64_t q, int64_t lb)
{
    // Each one from its smallest value upwards.
    if (p < 0) {
        a += (la - 1) * p;
        p = -p;
    }
    if (q < 0) {
        b += (lb - 1) * q;
        q = -q;
    }
    const int64_t lo = std::max(a, b);
    const int64_t hi = std::min(a + (la - 1) * p, b + (lb - 1) * q);
    if (lo > hi) {
        return false;
    }
    if (p == 0 || q == 0) {
        // One of them is the single value lo, which lies in the span of the other: it is a value
        // of the other when it is in step with it.
        const int64_t base = p == 0 ? b : a;
        const int64_t step = p == 0 ? q : p;
        return step == 0 || (lo - base) % step == 0;
    }
    // The common values of the endless progressions: v = a + k p with k p = b - a (mod q), which
    // needs gcd(p, q) to divide b - a; they repeat every lcm(p, q).
    const int64_t g = std::gcd(p, q);
    if ((b - a) % g != 0) {
        return false;
    }
    const int64_t qg = q / g;
    const Wide k = Mod(static_cast<Wide>((b - a) / g) * InverseMod(p / g, qg), qg);
    const Wide common = a + k * p;
    const Wide period = static_cast<Wide>(p / g) * q;
    return lo + Mod(common - lo, period) <= hi;
}

// Whether queens first..last (first > 1) all stand on the board and each is one step of (dx, dy)
// from the one before. One pass without a branch, which the compiler turns into vector code.
bool ContinuesRun(const int32_t* X, const int32_t* Y, int64_t first, int64_t last, int64_t dx, int64_t dy,
                  uint32_t limit)
{
    const auto stepX = static_cast<uint32_t>(dx);
    const auto stepY = static_cast<uint32_t>(dy);
    uint32_t bad = 0;
    for (int64_t i = first; i <= last; ++i) {
        const auto x = static_cast<uint32_t>(X[i]);
        const auto y = static_cast<uint32_t>(Y[i]);
        bad |= static_cast<uint32_t>(x - 1U >= limit) | static_cast<uint32_t>(y - 1U >= limit) |
            static_cast<uint32_t>(x - static_cast<uint32_t>(X[i - 1]) != stepX) |
            static_cast<uint32_t>(y - static_cast<uint32_t>(Y[i - 1]) != stepY);
    }
    return bad == 0;
}

// Cuts queens first..last into runs, continuing the last run of `runs`. False when a coordinate
// lies off the board or the runs get too many to compare pairwise.
bool ScanRuns(int64_t n, const int32_t* X, const int32_t* Y, int64_t first, int64_t last, RunList& runs)
{
    const auto limit = static_cast<uint32_t>(n);
    // Most stretches of a long board lie inside one run.
    if (runs.count > 0 && runs.back().count > 1 &&
        ContinuesRun(X, Y, first, last, runs.back().dx, runs.back().dy, limit)) {
        runs.back().count += last - first + 1;
        return true;
    }
    for (int64_t i = first; i <= last; ++i) {
        const int32_t x = X[i];
        const int32_t y = Y[i];
        if (static_cast<uint32_t>(x) - 1U >= limit || static_cast<uint32_t>(y) - 1U >= limit) {
            return false;
        }
        if (runs.count > 0) {
            QueenRun& run = runs.back();
            if (run.count == 1) {
                run.dx = x - run.x;
                run.dy = y - run.y;
                run.count = 2;
                continue;
            }
            if (x - X[i - 1] == run.dx && y - Y[i - 1] == run.dy) {
                ++run.count;
                continue;
            }
        }
        if (!runs.push(QueenRun{1, x, y, 0, 0})) {
            return false;
        }
    }
    return true;
}

// Appends the runs of the next stretch of queens, joining its first run to the last one of `all`
// where the two continue each other. False when the runs get too many.
bool AppendRuns(RunList& all, const RunList& next)
{
    int from = 0;
    if (all.count > 0 && next.count > 0) {
        QueenRun& last = all.back();
        const QueenRun& first = next.runs[0];
        const int64_t dx = first.x - (last.x + (last.count - 1) * last.dx);
        const int64_t dy = first.y - (last.y + (last.count - 1) * last.dy);
        const bool lastSingle = last.count == 1;
        const bool firstSingle = first.count == 1;
        if (lastSingle && firstSingle) {
            last = QueenRun{2, last.x, last.y, dx, dy};
            from = 1;
        } else if (lastSingle && dx == first.dx && dy == first.dy) {
            last = QueenRun{first.count + 1, last.x, last.y, dx, dy};
            from = 1;
        } else if (!lastSingle && dx == last.dx && dy == last.dy &&
                   (firstSingle || (first.dx == dx && first.dy == dy))) {
            last.count += first.count;
            from = 1;
        }
    }
    for (int k = from; k < next.count; ++k) {
        if (!all.push(next.runs[k])) {
            return false;
        }
    }
    return true;
}

// Whether two queens of the runs share a diagonal: inside a run when its step keeps one diagonal,
// between two runs when their progressions of diagonals meet.
bool RunsClash(const RunList& list)
{
    for (int a = 0; a < list.count; ++a) {
        const QueenRun& r = list.runs[a];
        if (r.count > 1 && (r.dx == r.dy || r.dx == -r.dy)) {
            return true;
        }
        for (int b = a + 1; b < list.count; ++b) {
            const QueenRun& o = list.runs[b];
            if (ProgressionsMeet(r.x - r.y, r.dx - r.dy, r.count, o.x - o.y, o.dx - o.dy, o.count) ||
                ProgressionsMeet(r.x + r.y, r.dx + r.dy, r.count, o.x + o.y, o.dx + o.dy, o.count)) {
                return true;
            }
        }
    }
    return false;
}

// The test of any board, one bit per diagonal, with a call of `pump` after every kCheckPumpGate
// queens; `pump` returns true to end the test.
template <typename Pump>
BoardCheck CheckDiagonalsBitsets(int64_t size, const QueenArray& FerzX, const QueenArray& FerzY, Pump& pump)
{
    // One bit per diagonal of each direction: x - y + n - 1 and x + y - 2 both lie in 0..2n - 2.
    // Zero pages from the system: a huge board's bitsets are not written twice.
    const int64_t words = (2 * size - 1 + 63) / 64;
    std::vector<uint64_t, ZeroPageAllocator<uint64_t>> bits(static_cast<size_t>(2 * words));
    uint64_t* down = bits.data();
    uint64_t* up = bits.data() + words;
    const auto limit = static_cast<uint32_t>(size);
    // The word last touched in each direction stays in a register: boards built from runs of queens
    // walk the diagonals in order, and reading back a word just stored would chain every step.
    constexpr uint64_t kNone = ~uint64_t{0};
    uint64_t downWord = kNone;
    uint64_t downBits = 0;
    uint64_t upWord = kNone;
    uint64_t upBits = 0;
    for (int64_t first = 1; first <= size; first += kCheckPumpGate) {
        if (first > 1 && pump()) {
            return BoardCheck::Stopped;
        }
        const int64_t last = std::min(size, first + kCheckPumpGate - 1);
        for (int64_t i = first; i <= last; ++i) {
            const int32_t x = FerzX[i];
            const int32_t y = FerzY[i];
            if (static_cast<uint32_t>(x) - 1U >= limit || static_cast<uint32_t>(y) - 1U >= limit) {
                // A coordinate off the board: the diagonals no longer fit the bitsets.
                bits = {};
                return CheckDiagonalsSorted(size, FerzX, FerzY) ? BoardCheck::Attack : BoardCheck::Clear;
            }
            const auto d = static_cast<uint64_t>(static_cast<int64_t>(x) - y + size - 1);
            const auto s = static_cast<uint64_t>(static_cast<int64_t>(x) + y - 2);
            if (d >> 6 != downWord) {
                if (downWord != kNone) {
                    down[downWord] = downBits;
                }
                downWord = d >> 6;
                downBits = down[downWord];
            }
            if (s >> 6 != upWord) {
                if (upWord != kNone) {
                    up[upWord] = upBits;
                }
                upWord = s >> 6;
                upBits = up[upWord];
            }
            const uint64_t dm = uint64_t{1} << (d & 63);
            const uint64_t sm = uint64_t{1} << (s & 63);
            if (((downBits & dm) | (upBits & sm)) != 0) {
                return BoardCheck::Attack;
            }
            downBits |= dm;
            upBits |= sm;
        }
    }
    return BoardCheck::Clear;
}

// The test of a whole board, pumping through `host` (RunSliced; a stop raised there ends it when
// `stoppable`). A board of few runs is decided run by run after one pass over the queens, shared
// out over the processors; any other board goes through the bitsets on the calling thread.
BoardCheck CheckDiagonalsPumped(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY, SolverHost& host,
                                bool stoppable)
{
    if (n < 2) {
        return BoardCheck::Clear;
    }
    RequireSize(n, FerzX, FerzY);
    const int64_t size = n;
    const int slices = SliceCount(size);
    std::vector<RunList> found(static_cast<size_t>(slices));
    std::vector<char> byRuns(static_cast<size_t>(slices), 1);
    // Set by the first slice whose queens are not a few runs: the others need not go on.
    std::atomic<bool> givenUp{false};
    const int32_t* X = FerzX.data();
    const int32_t* Y = FerzY.data();
    const bool complete = RunSliced(1, size, slices, host, stoppable, [&](int k, Slice slice, SliceGate& gate) {
        RunList& runs = found[static_cast<size_t>(k)];
        for (int64_t first = slice.first; first <= slice.last; first += kCheckPumpGate) {
            if (first > slice.first && (!gate.Next() || givenUp.load(std::memory_order_relaxed))) {
                return;
            }
            const int64_t last = std::min(slice.last, first + kCheckPumpGate - 1);
            if (!ScanRuns(size, X, Y, first, last, runs)) {
                byRuns[static_cast<size_t>(k)] = 0;
                givenUp.store(true, std::memory_order_relaxed);
                return;
            }
        }
    });
    if (!complete) {
        return BoardCheck::Stopped;
    }
    bool fewRuns = !givenUp.load();
    RunList all;
    for (size_t k = 0; k < found.size() && fewRuns; ++k) {
        fewRuns = byRuns[k] != 0 && AppendRuns(all, found[k]);
    }
    if (fewRuns) {
        return RunsClash(all) ? BoardCheck::Attack : BoardCheck::Clear;
    }
    BoardCheck result = BoardCheck::Clear;
    const bool checked = RunSliced(1, size, 1, host, stoppable, [&](int, Slice, SliceGate& gate) {
        const auto pump = [&gate] { return !gate.Next(); };
        result = CheckDiagonalsBitsets(size, FerzX, FerzY, pump);
    });
    return checked ? result : BoardCheck::Stopped;
}

// The outcome of the construction once its board is laid: the test of that board.
ChainOutcome CheckLaidBoard(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY, SolverHost& host,
                            ChainStats& st)
{
    switch (CheckDiagonals(n, FerzX, FerzY, host)) {
    case BoardCheck::Clear:
        return ChainOutcome::Found;
    case BoardCheck::Attack:
        return ChainOutcome::Exhausted;
    case BoardCheck::Stopped:
        break;
    }
    st.stopRow = n;
    return ChainOutcome::Stopped;
}

}  // namespace

bool ChainOrderClashes(int64_t n, const int32_t order[4])
{
    int64_t start[4];
    int64_t len[4];
    int64_t row = 1;
    for (int m = 0; m < 4; ++m) {
        start[m] = row;
        len[m] = ChainLength(n, order[m]);
        row += len[m];
    }
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            if (ChainsClash(start[a], order[a], len[a], start[b], order[b], len[b])) {
                return true;
            }
        }
    }
    return false;
}

ChainOutcome RunChain(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables, SolverHost& host,
                      ChainStats* stats)
{
    RequireChainSize(n);
    RequireSize(n, FerzX, FerzY);
    ChainStats local;
    ChainStats& st = stats != nullptr ? *stats : local;
    st = ChainStats{};

    const int32_t count = tables.Perm4Count;
    int32_t chosen = 0;
    for (int32_t k = 1; k <= count && chosen == 0; ++k) {
        if (!ChainOrderClashes(n, &tables.Perm4[k][1])) {
            chosen = k;
        }
    }
    const int32_t lay = chosen != 0 ? chosen : count;
    if (lay == 0) {
        return ChainOutcome::Exhausted;
    }
    st.order = lay;

    // A flag set before the construction starts is seen at the first extending queen of order 1:
    // the second queen of its first chain that holds two.
    if (n > 4 && host.StopFlag()) {
        st.order = 1;
        int64_t r = 0;
        for (int m = 1; m <= 4; ++m) {
            ++r;
            if (tables.Perm4[1][m] + 4 <= n) {
                ++r;
                break;
            }
        }
        st.stopRow = r;
        return ChainOutcome::Stopped;
    }

    // Lay the board that stays. The failed orders before it would each have pumped after every
    // extending queen; recognising them takes no time, so their pumps would have found nothing to do.
    const int32_t* order = &tables.Perm4[lay][1];
    const int slices = SliceCount(n);
    if (slices > 1) {
        // A huge board, laid by all processors at once while this thread pumps: the stop is seen
        // between two chunks of rows rather than after a given queen.
        ColumnRun runs[4];
        int64_t row = 1;
        for (int m = 0; m < 4; ++m) {
            runs[m] = ColumnRun{row, ChainLength(n, order[m]), order[m], 4};
            row += runs[m].count;
        }
        if (!LayColumnRuns(runs, 4, n, FerzX, FerzY, host, slices, &st.stopRow)) {
            return ChainOutcome::Stopped;
        }
        st.stopRow = 0;
        return CheckLaidBoard(n, FerzX, FerzY, host, st);
    }
    int64_t r = 0;
    int64_t extending = 0;
    int64_t nextGate = 0;
    for (int m = 0; m < 4; ++m) {
        const int32_t p = order[m];
        ++r;
        FerzX[r] = p;
        FerzY[r] = static_cast<int32_t>(r);
        for (int64_t x = static_cast<int64_t>(p) + 4; x <= n; x += 4) {
            ++r;
            FerzX[r] = static_cast<int32_t>(x);
            FerzY[r] = static_cast<int32_t>(r);
            if (extending == nextGate) {
                if (host.StopFlag()) {
                    st.stopRow = r;
                    return ChainOutcome::Stopped;
                }
                host.DoEvents();
                // A stop raised in this pump is seen at the very next extending queen.
                nextGate = host.StopFlag() ? extending + 1 : extending + kChainPumpGate;
            }
            ++extending;
        }
    }
    return CheckLaidBoard(n, FerzX, FerzY, host, st);
}

bool CheckDiagonals(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY)
{
    NullSolverHost host;
    return CheckDiagonalsPumped(n, FerzX, FerzY, host, false) == BoardCheck::Attack;
}

BoardCheck CheckDiagonals(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY, SolverHost& host)
{
    // A flag already set when the test begins came before the board was complete.
    return CheckDiagonalsPumped(n, FerzX, FerzY, host, !host.StopFlag());
}
