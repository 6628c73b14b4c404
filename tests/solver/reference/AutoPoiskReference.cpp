// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AutoPoiskReference.h"

#include <stdexcept>
#include <string>

#include "PermTables.h"
#include "SolverHost.h"

namespace {

int32_t Abs(int32_t v)
{
    return v < 0 ? -v : v;
}

// NoGood(b, c, k, d) for 1 <= k < b: one bit per pair of candidates of two blocks.
class NoGoodTable {
public:
    // Lays the pair tables end to end in one bit array. With candidate counts 4, 5 and 6 for
    // blocks 1 to 3, pair (2, 1) starts at bit 0 and takes 20 bits, (3, 1) starts at 20 and takes
    // 24, and (3, 2) starts at 44 and takes 30. The total is 74 bits, held in 74 / 64 + 1 = 2
    // words.
    explicit NoGoodTable(const BlockPass& bp) : B_(bp.BlockCount), count_(bp.CandCount)
    {
        base_.assign(static_cast<size_t>(B_ + 1) * static_cast<size_t>(B_ + 1), 0);
        size_t bits = 0;
        for (int32_t b = 2; b <= B_; ++b) {
            for (int32_t k = 1; k < b; ++k) {
                base_[Pair(b, k)] = bits;
                bits += static_cast<size_t>(count_[b]) * static_cast<size_t>(count_[k]);
            }
        }
        words_.assign(bits / 64 + 1, 0);
    }
    bool Get(int32_t b, int32_t c, int32_t k, int32_t d) const
    {
        const size_t i = Index(b, c, k, d);
        return ((words_[i / 64] >> (i % 64)) & 1U) != 0;
    }
    void Set(int32_t b, int32_t c, int32_t k, int32_t d)
    {
        const size_t i = Index(b, c, k, d);
        words_[i / 64] |= uint64_t{1} << (i % 64);
    }

private:
    size_t Pair(int32_t b, int32_t k) const
    {
        return static_cast<size_t>(b) * static_cast<size_t>(B_ + 1) + static_cast<size_t>(k);
    }
    // Candidates are 1-based and there is no range check: c must lie in 1..count_[b] and d in
    // 1..count_[k]. Within a pair, d runs fastest. With count_[k] = 5, c = 3 and d = 2 give offset
    // 2 * 5 + 1 = 11 from the pair's base.
    size_t Index(int32_t b, int32_t c, int32_t k, int32_t d) const
    {
        return base_[Pair(b, k)] + static_cast<size_t>(c - 1) * static_cast<size_t>(count_[k]) +
            static_cast<size_t>(d - 1);
    }
    int32_t B_;
    std::vector<int32_t> count_;
    std::vector<size_t> base_;
    std::vector<uint64_t> words_;
};

// One pass of the search over a prepared set of blocks. FerzX and countdown are references to the
// caller's variables, so the placement and the countdown outlive the pass, and pass 2 counts on
// from where pass 1 ended. CandSel[b] is the candidate now chosen for block b, 0 before any has
// been accepted; entry 0 is unused.
struct ReferencePass {
    const BlockPass& bp;
    QueenArray& FerzX;
    const QueenArray& FerzY;
    SolverHost& host;
    int32_t& countdown;
    uint64_t limit;   // 0: none; else the most calls of all passes together
    uint64_t before;  // calls made by the earlier pass
    std::vector<int32_t> CandSel;
    uint64_t calls = 0;

    // Writes columns alone, since the rows in FerzY stay fixed during a pass. Nothing is erased on
    // a step back: ConflictBlock reads just the blocks before the current one, and a block is
    // written again before any later block is tested against it.
    void PlaceBlock(int32_t b, int32_t c)
    {
        for (int32_t t = 1; t <= bp.BlockSize[b]; ++t) {
            FerzX[bp.BlockStart[b] + t - 1] = bp.Cand(b, c, t);
        }
    }

    PassEnd Run()
    {
        const int32_t B = bp.BlockCount;
        CandSel.assign(static_cast<size_t>(B) + 1, 0);
        // The table belongs to one pass, because candidate numbers have a meaning only within that
        // pass's blocks.
        NoGoodTable NoGood(bp);
        for (;;) {
            // Next choice for block 1.
            int32_t CurBlock = 1;
            CandSel[1] += 1;
            // Block 1 has run out of candidates. CandSel[1] is left one past the last, and the
            // countdown is not lowered for this failed step.
            if (CandSel[1] > bp.CandCount[1]) {
                return PassEnd::Exhausted;
            }
            PlaceBlock(1, CandSel[1]);
            countdown -= 1;
            host.SetInfoCaption(std::to_string(countdown));
            host.DoEvents();
            CurBlock = 2;
            // At least two blocks are needed: block 1 is taken without a queen test, and Found is
            // returned only from the loop below.
            CandSel[2] = 0;
            while (CurBlock > 1) {
                // Block step.
                host.DoEvents();
                const int32_t last = bp.CandCount[CurBlock];
                bool accepted = false;
                // Starts after the candidate last accepted here. That is 1 for a block just
                // entered, whose CandSel was set to 0, and the next one after a step back.
                for (int32_t c = CandSel[CurBlock] + 1; c <= last && !accepted; ++c) {
                    bool rejected = false;
                    for (int32_t k = 1; k < CurBlock && !rejected; ++k) {
                        // A clash depends on the two candidates alone, so a noted pair stays valid
                        // whatever the other blocks hold, and its bit is never cleared. A hit
                        // drops the candidate without a queen test.
                        rejected = NoGood.Get(CurBlock, c, k, CandSel[k]);
                    }
                    for (int32_t t = 1; t <= bp.BlockSize[CurBlock] && !rejected; ++t) {
                        const int32_t q = bp.BlockStart[CurBlock] + t - 1;
                        if (host.StopFlag()) {
                            return PassEnd::Stopped;
                        }
                        host.DoEvents();
                        // The limit spans both passes. With a limit of 100 and 60 calls made in
                        // pass 1, pass 2 may make 40 before it ends here.
                        if (limit != 0 && before + calls >= limit) {
                            return PassEnd::Budget;
                        }
                        ++calls;
                        const int32_t k = ConflictBlock(bp, CurBlock, bp.Cand(CurBlock, c, t), FerzY[q], FerzX, FerzY);
                        if (k > 0) {
                            // Just the lowest clashing block is noted, as the remaining queens of
                            // the candidate are not tested.
                            NoGood.Set(CurBlock, c, k, CandSel[k]);
                            rejected = true;
                        }
                    }
                    if (!rejected) {
                        CandSel[CurBlock] = c;
                        PlaceBlock(CurBlock, c);
                        host.DoEvents();
                        if (CurBlock == B) {
                            return PassEnd::Found;
                        }
                        CurBlock += 1;
                        CandSel[CurBlock] = 0;
                        accepted = true;
                    }
                }
                if (!accepted) {
                    // Step back: the block before resumes after its current choice.
                    CurBlock -= 1;
                    host.DoEvents();
                }
            }
        }
    }
};

}  // namespace

// Compares diagonals only, not rows or columns, and leaves out the queens of CurBlock itself. A
// queen at column 2, row 4 clashes with square (5, 7), since both distances are 3.
int32_t ConflictBlock(const BlockPass& bp, int32_t CurBlock, int32_t x, int32_t y, const QueenArray& FerzX,
                      const QueenArray& FerzY)
{
    for (int32_t k = 1; k <= CurBlock - 1; ++k) {
        for (int32_t q = bp.BlockStart[k]; q <= bp.BlockEnd[k]; ++q) {
            if (Abs(x - FerzX[q]) == Abs(y - FerzY[q])) {
                return k;
            }
        }
    }
    return 0;
}

bool AutoPoiskReference(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables, SolverHost& host,
                        BlockSearchStats* stats, uint64_t conflictCallLimit, std::vector<uint64_t>* conflictCalls)
{
    if (n < 8) {
        throw std::invalid_argument("the block search needs n >= 8");
    }
    if (stats != nullptr) {
        *stats = BlockSearchStats{};
    }
    if (conflictCalls != nullptr) {
        conflictCalls->clear();
    }
    host.SetInfoCaption("");
    host.SetInfoVisible(true);
    host.ShowIskluchenie();
    host.DoEvents();
    int32_t countdown = kCountdownStart;
    bool found = false;
    bool gaveUp = false;
    uint64_t calls = 0;
    // A stopped pass 1 does not end the loop. Pass 2 is still prepared, takes one choice of block
    // 1, and stops at its first queen test if the flag is still set. Found and Budget do end it.
    for (int pass = 1; pass <= 2 && !found && !gaveUp; ++pass) {
        BlockPass bp;
        PreparePass(n, pass, tables, FerzX, FerzY, bp);
        // Clears the columns after the preparation, with n + 1 entries because queens are numbered
        // from 1.
        FerzX.assign(static_cast<size_t>(n) + 1, 0);
        ReferencePass rp{bp, FerzX, FerzY, host, countdown, conflictCallLimit, calls, {}, 0};
        const PassEnd end = rp.Run();
        found = end == PassEnd::Found;
        gaveUp = end == PassEnd::Budget;
        calls += rp.calls;
        if (conflictCalls != nullptr) {
            conflictCalls->push_back(rp.calls);
        }
        if (stats != nullptr) {
            PassRecord rec;
            rec.pass = pass;
            rec.rows = FerzY;
            rec.CandSel = rp.CandSel;
            rec.countdown = countdown;
            rec.end = end;
            // The blocks can be moved out only now, as rp refers to bp while it runs.
            rec.blocks = std::move(bp);
            stats->passes.push_back(std::move(rec));
        }
    }
    if (stats != nullptr) {
        stats->lastCountdown = countdown < kCountdownStart ? countdown : 0;
    }
    host.SetInfoVisible(false);
    return found;
}
