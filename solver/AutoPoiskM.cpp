// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AutoPoiskM.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <stdexcept>
#include <string>

#include "PassAhead.h"
#include "PermTables.h"
#include "SolverHost.h"

namespace {

int32_t Abs(int32_t v)
{
    return v < 0 ? -v : v;
}

// The four preparation steps of a pass, in the order they run.

// The blocks: 4 columns wide, block 1 and the last ones 5 wide for the columns left over (pass 1 of
// a larger board takes one block fewer), and each block's first and last column.
void MakeLayout(int32_t n, int pass, BlockPass& bp)
{
    int32_t B = n / 4;
    bp.BlockSize.assign(static_cast<size_t>(B) + 2, 0);
    for (int32_t b = 1; b <= B; ++b) {
        bp.BlockSize[b] = 4;
    }
    int32_t r = n - 4 * B;
    // Pass 1 of a larger board: one block fewer, four more blocks of 5 columns.
    if (pass == 1 && n > 23 && r + 4 <= B - 1) {
        B -= 1;
        r += 4;
    }
    if (r > 0) {
        if (n == 11) {
            B = 3;
            bp.BlockSize[3] = 3;
        } else {
            for (int32_t b = B; b >= B - r + 2; --b) {
                bp.BlockSize[b] = 5;
            }
            bp.BlockSize[1] = 5;
        }
    }
    bp.BlockCount = B;
    bp.BlockStart.assign(static_cast<size_t>(B) + 1, 0);
    bp.BlockEnd.assign(static_cast<size_t>(B) + 1, 0);
    int32_t s = 1;
    int32_t e = 0;
    for (int32_t b = 1; b <= B; ++b) {
        bp.BlockStart[b] = s;
        e += bp.BlockSize[b];
        bp.BlockEnd[b] = e;
        s += bp.BlockSize[b];
    }
}

// The order in which the blocks receive rows: from n = 50 on, the places 2, 4, ... up to B / 2
// change blocks with the places B, B - 2, ...
void MakeBlockOrder(int32_t n, BlockPass& bp)
{
    const int32_t B = bp.BlockCount;
    bp.BlockOrder.assign(static_cast<size_t>(B) + 1, 0);
    for (int32_t i = 0; i <= B; ++i) {
        bp.BlockOrder[i] = i;
    }
    if (n > 49) {
        for (int32_t m = 2; m <= B / 2; m += 2) {
            std::swap(bp.BlockOrder[m], bp.BlockOrder[B + 2 - m]);
        }
    }
}

// The rows 1..n dealt round to the blocks in block order, one to each block not yet full; FerzY
// becomes 0..n.
void DealRows(int32_t n, const BlockPass& bp, QueenArray& FerzY)
{
    const int32_t B = bp.BlockCount;
    FerzY.assign(static_cast<size_t>(n) + 1, 0);
    std::vector<int32_t> RowFill(static_cast<size_t>(B) + 1, 0);
    int32_t row = 0;
    while (row < n) {
        for (int32_t j = 1; j <= B && row < n; ++j) {
            const int32_t b = bp.BlockOrder[j];
            if (RowFill[b] < bp.BlockSize[b]) {
                ++row;
                ++RowFill[b];
                FerzY[bp.BlockEnd[b - 1] + RowFill[b]] = row;
            }
        }
    }
}

// Every block's arrangements free of attacks inside the block, in table order; FerzX becomes
// 0..n, used as scratch.
void BuildCandidates(int32_t n, BlockPass& bp, const PermTables& tables, QueenArray& FerzX, const QueenArray& FerzY)
{
    const int32_t B = bp.BlockCount;
    bp.BlockCand.assign((static_cast<size_t>(B) + 1) * kCandSlots * kQueenSlots, 0);
    bp.CandCount.assign(static_cast<size_t>(B) + 1, 0);
    FerzX.assign(static_cast<size_t>(n) + 1, 0);
    for (int32_t CurBlock = 1; CurBlock <= B; ++CurBlock) {
        const int32_t base = bp.BlockEnd[CurBlock - 1];
        const int32_t s = bp.BlockSize[CurBlock];
        for (int32_t k = 1; k <= tables.PermCount[s]; ++k) {
            for (int32_t t = 1; t <= s; ++t) {
                FerzX[base + t] = tables.PermTable[s][k][t] + base;
            }
            if (BlockOK(bp, CurBlock, FerzX, FerzY)) {
                const int32_t c = ++bp.CandCount[CurBlock];
                for (int32_t t = 1; t <= s; ++t) {
                    bp.BlockCand[BlockPass::CandIndex(CurBlock, c, t)] = tables.PermTable[s][k][t] + base;
                }
            }
        }
    }
}

// A set of a block's candidates: bit c - 1 stands for candidate c (at most kMostPerms of them).
struct Mask {
    uint64_t lo = 0;
    uint64_t hi = 0;
};

bool IsEmpty(const Mask& m)
{
    return (m.lo | m.hi) == 0;
}

Mask FullMask(int32_t count)
{
    Mask m;
    m.lo = count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    m.hi = count <= 64 ? 0 : (uint64_t{1} << (count - 64)) - 1;
    return m;
}

void SetBit(Mask& m, int32_t bit)
{
    if (bit < 64) {
        m.lo |= uint64_t{1} << bit;
    } else {
        m.hi |= uint64_t{1} << (bit - 64);
    }
}

Mask& operator|=(Mask& a, const Mask& b)
{
    a.lo |= b.lo;
    a.hi |= b.hi;
    return a;
}

// Candidate c of some block keeps, for a later block k, only the candidates of k it does not attack.
struct Edge {
    uint64_t lo;
    uint64_t hi;
    int32_t k;
};

struct TrailEntry {
    Mask before;
    int32_t k;
};

// For every candidate of every block, the later blocks it attacks at all and what it leaves them.
struct Compatibility {
    std::vector<Mask> full;         // 0..B: all candidates of block b
    std::vector<size_t> candBase;   // 0..B: index of block b's candidate 1
    std::vector<size_t> edgeStart;  // per candidate index, one past the last for the end
    std::vector<Edge> edges;
};

// A queen of a block (0 up to its size) standing in one of the block's columns (offset 0 up to its
// size from the first): one slot of kSlots.
constexpr size_t kSlots = kLongestPerm * kLongestPerm;

size_t Slot(int32_t queen, int32_t offset)
{
    return static_cast<size_t>(queen * kLongestPerm + offset);
}

void BuildCompatibility(const BlockPass& bp, const QueenArray& FerzY, Compatibility& cp)
{
    const int32_t B = bp.BlockCount;
    cp.full.assign(static_cast<size_t>(B) + 1, Mask{});
    cp.candBase.assign(static_cast<size_t>(B) + 1, 0);
    size_t total = 0;
    // slotColumn[b][Slot(u, o)]: the candidates of block b whose queen u stands in column BlockStart + o.
    std::vector<std::array<Mask, kSlots>> slotColumn(static_cast<size_t>(B) + 1);
    for (int32_t b = 1; b <= B; ++b) {
        cp.full[b] = FullMask(bp.CandCount[b]);
        cp.candBase[b] = total;
        total += static_cast<size_t>(bp.CandCount[b]);
        for (int32_t c = 1; c <= bp.CandCount[b]; ++c) {
            for (int32_t u = 0; u < bp.BlockSize[b]; ++u) {
                const int32_t o = bp.Cand(b, c, u + 1) - bp.BlockStart[b];
                SetBit(slotColumn[b][Slot(u, o)], c - 1);
            }
        }
    }
    cp.edgeStart.assign(total + 1, 0);
    cp.edges.clear();
    std::array<std::vector<Edge>, kCandSlots> perCand;
    for (int32_t b = 1; b <= B; ++b) {
        for (auto& list : perCand) {
            list.clear();
        }
        const int32_t sb = bp.BlockStart[b];
        const int32_t eb = bp.BlockEnd[b];
        const int32_t wb = bp.BlockSize[b];
        for (int32_t k = b + 1; k <= B; ++k) {
            const int32_t sk = bp.BlockStart[k];
            const int32_t ek = bp.BlockEnd[k];
            const int32_t wk = bp.BlockSize[k];
            // Block k lies to the right: a queen of b in column x meets one of k in column x + R
            // exactly when their rows are R apart, and R can only lie in sk - eb .. ek - sb.
            std::array<Mask, kSlots> attacks{};  // [Slot(t, o)]: what queen t of b in column sb + o attacks in k
            bool any = false;
            for (int32_t t = 0; t < wb; ++t) {
                for (int32_t u = 0; u < wk; ++u) {
                    const int32_t R = Abs(FerzY[sb + t] - FerzY[sk + u]);
                    if (R < sk - eb || R > ek - sb) {
                        continue;
                    }
                    for (int32_t o = 0; o < wb; ++o) {
                        const int32_t ok = sb + o + R - sk;
                        if (ok >= 0 && ok < wk) {
                            attacks[Slot(t, o)] |= slotColumn[k][Slot(u, ok)];
                            any = true;
                        }
                    }
                }
            }
            if (!any) {
                continue;
            }
            const Mask fk = cp.full[k];
            for (int32_t c = 1; c <= bp.CandCount[b]; ++c) {
                Mask hit;
                for (int32_t t = 0; t < wb; ++t) {
                    hit |= attacks[Slot(t, bp.Cand(b, c, t + 1) - sb)];
                }
                if (!IsEmpty(hit)) {
                    perCand[c].push_back(Edge{fk.lo & ~hit.lo, fk.hi & ~hit.hi, k});
                }
            }
        }
        for (int32_t c = 1; c <= bp.CandCount[b]; ++c) {
            cp.edgeStart[cp.candBase[b] + static_cast<size_t>(c) - 1] = cp.edges.size();
            cp.edges.insert(cp.edges.end(), perCand[c].begin(), perCand[c].end());
        }
    }
    cp.edgeStart[total] = cp.edges.size();
}

int32_t TakeLowest(Mask& m)
{
    if (m.lo != 0) {
        const int bit = std::countr_zero(m.lo);
        m.lo &= m.lo - 1;
        return bit;
    }
    const int bit = std::countr_zero(m.hi);
    m.hi &= m.hi - 1;
    return bit + 64;
}

struct PassState {
    std::vector<int32_t> CandSel;
    uint64_t nodes = 0;
};

// The room the undo trail needs: each level holds the narrowings of at most one taken candidate at a
// time, so the longest list of edges of each block's candidates, summed.
size_t TrailSize(const BlockPass& bp, const Compatibility& cp)
{
    size_t size = 1;
    for (int32_t b = 1; b <= bp.BlockCount; ++b) {
        size_t longest = 0;
        for (int32_t c = 1; c <= bp.CandCount[b]; ++c) {
            const size_t i = cp.candBase[b] + static_cast<size_t>(c) - 1;
            longest = std::max(longest, cp.edgeStart[i + 1] - cp.edgeStart[i]);
        }
        size += longest;
    }
    return size;
}

// Whether a candidate with the edges first..last leaves every later block a candidate.
inline bool LeavesEveryBlock(const Edge* first, const Edge* last, const Mask* sets)
{
    for (const Edge* e = first; e != last; ++e) {
        const Mask& s = sets[e->k];
        if (((s.lo & e->lo) | (s.hi & e->hi)) == 0) {
            return false;
        }
    }
    return true;
}

// Narrows the later blocks' sets by the edges first..last, noting each set before on the trail;
// returns the trail's new end.
inline TrailEntry* Narrow(const Edge* first, const Edge* last, Mask* sets, TrailEntry* trail)
{
    for (const Edge* e = first; e != last; ++e) {
        Mask& s = sets[e->k];
        trail->before = s;
        trail->k = e->k;
        ++trail;
        s.lo &= e->lo;
        s.hi &= e->hi;
    }
    return trail;
}

// Undoes the narrowings noted on the trail from mark on; returns mark.
inline TrailEntry* Undo(TrailEntry* trail, TrailEntry* const mark, Mask* sets)
{
    while (trail != mark) {
        --trail;
        sets[trail->k] = trail->before;
    }
    return trail;
}

// Forward checking in the static block order. Events::BeforeNode(k) runs before the k-th node of
// the pass when it belongs to blocks 2..B, Events::Block1Node(k) right after block 1 takes the k-th
// node; either returns false to end the pass as stopped.
template <typename Events>
PassEnd SearchPass(const BlockPass& bp, const Compatibility& cp, uint64_t budget, Events& events, PassState& ps)
{
    const int32_t B = bp.BlockCount;
    std::vector<Mask> setStore(cp.full);
    std::vector<Mask> leftStore(static_cast<size_t>(B) + 1);
    std::vector<TrailEntry*> markStore(static_cast<size_t>(B) + 1, nullptr);
    std::vector<TrailEntry> trailStore(TrailSize(bp, cp));

    Mask* const sets = setStore.data();
    Mask* const left = leftStore.data();
    TrailEntry** const mark = markStore.data();
    TrailEntry* trail = trailStore.data();
    const Edge* const edges = cp.edges.data();
    const size_t* const edgeStart = cp.edgeStart.data();
    const size_t* const candBase = cp.candBase.data();
    int32_t* const CandSel = ps.CandSel.data();
    uint64_t nodes = 0;
    PassEnd end = PassEnd::Exhausted;

    int32_t b = 1;
    left[1] = sets[1];
    for (;;) {
        Mask& rest = left[b];
        if (IsEmpty(rest)) {
            if (b == 1) {
                break;
            }
            --b;
            trail = Undo(trail, mark[b], sets);  // block b's current candidate
            continue;
        }
        if (b > 1 && !events.BeforeNode(nodes + 1)) {
            end = PassEnd::Stopped;
            break;
        }
        const int32_t c = TakeLowest(rest) + 1;
        ++nodes;
        CandSel[b] = c;
        if (b == 1 && !events.Block1Node(nodes)) {
            end = PassEnd::Stopped;
            break;
        }
        // The candidate is dropped when it would leave a later block without candidates; that is
        // tested before anything is narrowed, so a dropped candidate costs no undo.
        const size_t cand = candBase[b] + static_cast<size_t>(c) - 1;
        const Edge* const first = edges + edgeStart[cand];
        const Edge* const last = edges + edgeStart[cand + 1];
        const bool alive = LeavesEveryBlock(first, last, sets);
        if (alive && b == B) {
            end = PassEnd::Found;
            break;
        }
        if (nodes >= budget) {
            end = PassEnd::Budget;
            break;
        }
        if (alive) {
            mark[b] = trail;
            trail = Narrow(first, last, sets, trail);
            ++b;
            CandSel[b] = 0;
            left[b] = sets[b];
        }
    }
    ps.nodes = nodes;
    return end;
}

// The events of a pass searched on the calling thread: straight to the host.
class LiveEvents {
public:
    // wake runs once, before the first node from wakeAt on that is not block 1's (0: never).
    LiveEvents(SolverHost& host, int32_t& countdown, uint64_t wakeAt, std::function<void()> wake)
        : host_(host), countdown_(countdown), wakeAt_(wakeAt == 0 ? UINT64_MAX : wakeAt), wake_(std::move(wake))
    { }

    bool BeforeNode(uint64_t node)
    {
        if (host_.StopFlag()) {
            return false;
        }
        host_.DoEvents();
        if (node >= wakeAt_) {
            wakeAt_ = UINT64_MAX;
            wake_();
        }
        return true;
    }
    bool Block1Node(uint64_t)
    {
        --countdown_;
        host_.SetInfoCaption(std::to_string(countdown_));
        host_.DoEvents();
        return !host_.StopFlag();
    }

private:
    SolverHost& host_;
    int32_t& countdown_;
    uint64_t wakeAt_;
    std::function<void()> wake_;
};

}  // namespace

bool BlockOK(const BlockPass& bp, int32_t CurBlock, const QueenArray& FerzX, const QueenArray& FerzY)
{
    for (int32_t i = bp.BlockStart[CurBlock]; i <= bp.BlockEnd[CurBlock]; ++i) {
        for (int32_t j = bp.BlockStart[CurBlock]; j <= bp.BlockEnd[CurBlock]; ++j) {
            if (j != i && Abs(FerzX[i] - FerzX[j]) == Abs(FerzY[i] - FerzY[j])) {
                return false;
            }
        }
    }
    return true;
}

void PreparePass(int32_t n, int pass, const PermTables& tables, QueenArray& FerzX, QueenArray& FerzY, BlockPass& bp)
{
    if (n < 8) {
        throw std::invalid_argument("the block search needs n >= 8");
    }
    MakeLayout(n, pass, bp);
    MakeBlockOrder(n, bp);
    DealRows(n, bp, FerzY);
    BuildCandidates(n, bp, tables, FerzX, FerzY);
}

bool AutoPoisk(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables, SolverHost& host,
               BlockSearchStats* stats, const BlockSearchOptions& options)
{
    if (n < 8) {
        throw std::invalid_argument("the block search needs n >= 8");
    }
    if (stats != nullptr) {
        *stats = BlockSearchStats{};
    }
    host.SetInfoCaption("");
    host.SetInfoVisible(true);
    host.ShowIskluchenie();
    host.DoEvents();
    // lblInfo is hidden on every way out, also when memory runs out mid-search.
    struct HideInfo {
        SolverHost& host;
        ~HideInfo() { host.SetInfoVisible(false); }
    } hideInfo{host};
    int32_t countdown = kCountdownStart;
    bool found = false;
    PassAhead ahead(
        [n, &tables, budget = options.budget](PassAhead::Recorder& recorder, PassAhead::Pass& pass, uint64_t& nodes) {
            QueenArray scratch;
            PreparePass(n, 2, tables, scratch, pass.rows, pass.blocks);
            Compatibility cp;
            BuildCompatibility(pass.blocks, pass.rows, cp);
            PassState ps;
            ps.CandSel.assign(static_cast<size_t>(pass.blocks.BlockCount) + 1, 0);
            const PassEnd end = SearchPass(pass.blocks, cp, budget, recorder, ps);
            pass.CandSel = std::move(ps.CandSel);
            nodes = ps.nodes;
            return end;
        });
    for (int pass = 1; pass <= 2 && !found; ++pass) {
        BlockPass bp;
        PassState ps;
        PassEnd end = PassEnd::Stopped;
        if (pass == 2 && ahead.Started()) {
            end = ahead.Replay(host, countdown, ps.nodes);
            FerzY = std::move(ahead.pass.rows);
            FerzX.assign(static_cast<size_t>(n) + 1, 0);
            bp = std::move(ahead.pass.blocks);
            ps.CandSel = std::move(ahead.pass.CandSel);
        } else {
            PreparePass(n, pass, tables, FerzX, FerzY, bp);
            FerzX.assign(static_cast<size_t>(n) + 1, 0);
            Compatibility cp;
            BuildCompatibility(bp, FerzY, cp);
            ps.CandSel.assign(static_cast<size_t>(bp.BlockCount) + 1, 0);
            const uint64_t wakeAt = pass == 1 ? options.aheadAfter : 0;
            LiveEvents events(host, countdown, wakeAt, [&ahead] { ahead.Start(); });
            end = SearchPass(bp, cp, options.budget, events, ps);
        }
        found = end == PassEnd::Found;
        if (found) {
            for (int32_t b = 1; b <= bp.BlockCount; ++b) {
                for (int32_t t = 1; t <= bp.BlockSize[b]; ++t) {
                    FerzX[bp.BlockStart[b] + t - 1] = bp.Cand(b, ps.CandSel[b], t);
                }
            }
        }
        if (stats != nullptr) {
            PassRecord rec;
            rec.pass = pass;
            rec.rows = FerzY;
            rec.CandSel = ps.CandSel;
            rec.nodes = ps.nodes;
            rec.countdown = countdown;
            rec.end = end;
            rec.blocks = std::move(bp);
            stats->passes.push_back(std::move(rec));
        }
    }
    if (stats != nullptr) {
        stats->lastCountdown = countdown < kCountdownStart ? countdown : 0;
    }
    return found;
}
