#include "Chain.h"

#include <algorithm>
#include <stdexcept>

#include "PermTables.h"
#include "SolverHost.h"

namespace {

void RequireSize(int64_t n, const QueenArray& FerzX, const QueenArray& FerzY) {
    const auto need = static_cast<size_t>(n < 0 ? 0 : n) + 1;
    if (FerzX.size() < need || FerzY.size() < need) {
        throw std::invalid_argument("FerzX and FerzY must hold n + 1 entries");
    }
}

void RequireChainSize(int64_t n) {
    if (n < 4) {
        throw std::invalid_argument("the chain construction needs n >= 4");
    }
}

// Number of queens of the chain that starts in column p: columns p, p + 4, ... up to n.
int64_t ChainLength(int64_t n, int64_t p) { return (n - p) / 4 + 1; }

// Writes rows from..n of one order's board.
void LayRows(int64_t n, const int32_t order[4], int64_t from, QueenArray& FerzX,
             QueenArray& FerzY) {
    int64_t start = 1;
    for (int m = 0; m < 4; ++m) {
        const int64_t p = order[m];
        const int64_t len = ChainLength(n, p);
        const int64_t first = std::max(from, start);
        for (int64_t r = first; r < start + len; ++r) {
            FerzX[r] = static_cast<int32_t>(p + 4 * (r - start));
            FerzY[r] = static_cast<int32_t>(r);
        }
        start += len;
    }
}

// Two chains clash when some queen t of chain a (row ra + t, column pa + 4t) and some queen u of
// chain b share a diagonal: with d = t - u, either 3d = (ra - rb) - (pa - pb) (equal differences)
// or 5d = -(ra - rb) - (pa - pb) (opposite ones), and d lies in -(lb - 1)..(la - 1).
bool ChainsClash(int64_t ra, int64_t pa, int64_t la, int64_t rb, int64_t pb, int64_t lb) {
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

bool CheckDiagonalsSorted(int64_t n, const QueenArray& FerzX, const QueenArray& FerzY) {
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

// The bitset test, with a call of `pump` after every kCheckPumpGate queens; `pump` returns true to
// end the test.
template <typename Pump>
BoardCheck CheckDiagonalsPumped(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY, Pump&& pump) {
    if (n < 2) {
        return BoardCheck::Clear;
    }
    RequireSize(n, FerzX, FerzY);
    const int64_t size = n;
    // One bit per diagonal of each direction: x - y + n - 1 and x + y - 2 both lie in 0..2n - 2.
    // Zero pages from the system: a huge board's bitsets are not written twice.
    const int64_t words = (2 * size - 1 + 63) / 64;
    std::vector<uint64_t, ZeroPageAllocator<uint64_t>> bits(static_cast<size_t>(2 * words));
    uint64_t* down = bits.data();
    uint64_t* up = bits.data() + words;
    const auto limit = static_cast<uint32_t>(n);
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

}  // namespace

bool ChainOrderClashes(int64_t n, const int32_t order[4]) {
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

int32_t ChainColumn(int64_t n, const int32_t order[4], int64_t r) {
    int64_t start = 1;
    for (int m = 0; m < 4; ++m) {
        const int64_t len = ChainLength(n, order[m]);
        if (r < start + len) {
            return static_cast<int32_t>(order[m] + 4 * (r - start));
        }
        start += len;
    }
    return 0;
}

ChainOutcome RunChain(int32_t n, QueenArray& FerzX, QueenArray& FerzY,
                      const PermTables& tables, SolverHost& host, ChainStats* stats) {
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

    // A flag set before the construction starts is seen at the first extending queen of order 1.
    if (n > 4 && host.StopFlag()) {
        st.order = 1;
        int64_t r = 0;
        for (int m = 1; m <= 4; ++m) {
            const int32_t p = tables.Perm4[1][m];
            ++r;
            FerzX[r] = p;
            FerzY[r] = static_cast<int32_t>(r);
            if (p + 4 <= n) {
                ++r;
                FerzX[r] = p + 4;
                FerzY[r] = static_cast<int32_t>(r);
                break;
            }
        }
        st.stopRow = r;
        return ChainOutcome::Stopped;
    }

    // Lay the board that stays. The failed orders before it would each have pumped after every
    // extending queen; recognising them takes no time, so their pumps would have found nothing to do.
    const int32_t* order = &tables.Perm4[lay][1];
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
                    // Queen by queen, the boards of the orders before would fill the rows above.
                    if (lay > 1) {
                        LayRows(n, &tables.Perm4[lay - 1][1], r + 1, FerzX, FerzY);
                    }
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

ChainOutcome RunChainReference(int32_t n, QueenArray& FerzX, QueenArray& FerzY,
                               const PermTables& tables, SolverHost& host, ChainStats* stats) {
    RequireChainSize(n);
    RequireSize(n, FerzX, FerzY);
    ChainStats local;
    ChainStats& st = stats != nullptr ? *stats : local;
    st = ChainStats{};

    const int32_t count = tables.Perm4Count;
    for (int32_t k = 1; k <= count; ++k) {
        st.order = k;
        int64_t r = 0;
        int m = 0;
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

bool CheckDiagonals(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY) {
    return CheckDiagonalsPumped(n, FerzX, FerzY, [] { return false; }) == BoardCheck::Attack;
}

BoardCheck CheckDiagonals(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY, SolverHost& host) {
    const bool stoppedBefore = host.StopFlag();
    return CheckDiagonalsPumped(n, FerzX, FerzY, [&host, stoppedBefore] {
        host.DoEvents();
        return !stoppedBefore && host.StopFlag();
    });
}

bool CheckDiagonalsPairs(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY) {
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
            if (dx == (dy < 0 ? -dy : dy)) {
                return true;
            }
        }
    }
    return false;
}
