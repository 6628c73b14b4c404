// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountMethods.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <optional>
#include <vector>

#include "Builds.h"
#include "Workers.h"

namespace {

// Cells count from 0: row 0 is the top row, column 0 the left one.
struct Cell {
    int r;
    int c;
};

// The eight symmetries of the board: 0 identity, 1..3 the quarter turns, 4..7 the reflections.
constexpr int kSymmetries = 8;

Cell Transform(int g, Cell x, int m)
{
    switch (g) {
    case 0:
        return {x.r, x.c};
    case 1:
        return {x.c, m - x.r};
    case 2:
        return {m - x.r, m - x.c};
    case 3:
        return {m - x.c, x.r};
    case 4:
        return {x.r, m - x.c};
    case 5:
        return {m - x.r, x.c};
    case 6:
        return {x.c, x.r};
    default:
        return {m - x.c, m - x.r};
    }
}

// A setting of the border: the queens of the top row, the bottom row, the left column and the right
// column (a corner queen stands on two of them), and the symmetries that leave it as it is.
struct Setting {
    std::array<Cell, 4> cells;
    int count = 0;            // distinct queens, 1..4
    uint32_t stabiliser = 0;  // bit g: symmetry g maps the setting onto itself
    int stabiliserSize = 0;
    int freeCells = 0;  // cells the four queens leave free, for the share of the work
};

bool Attack(Cell p, Cell q)
{
    return p.r == q.r || p.c == q.c || p.r + p.c == q.r + q.c || p.r - p.c == q.r - q.c;
}

// Top-row column, bottom-row column, left-column row, right-column row of a set of border queens.
std::array<int, 4> BorderKey(const Cell* cells, int count, int m)
{
    std::array<int, 4> key{-1, -1, -1, -1};
    for (int i = 0; i < count; ++i) {
        const Cell x = cells[i];
        if (x.r == 0)
            key[0] = x.c;
        if (x.r == m)
            key[1] = x.c;
        if (x.c == 0)
            key[2] = x.r;
        if (x.c == m)
            key[3] = x.r;
    }
    return key;
}

// Every border setting of queens that do not attack each other and that is the smallest of its
// eight images (compared by BorderKey).
std::vector<Setting> BorderSettings(int n)
{
    const int m = n - 1;
    std::vector<Setting> settings;
    // Each image of the setting has one of a, b, c, d or its mirror value first, so the smallest one
    // has a <= m - a and every other value in a..m - a.
    for (int a = 0; a <= m - a; ++a) {
        for (int b = a; b <= m - a; ++b) {
            for (int c = a; c <= m - a; ++c) {
                for (int d = a; d <= m - a; ++d) {
                    Setting s;
                    for (const Cell x : {Cell{0, a}, Cell{m, b}, Cell{c, 0}, Cell{d, m}}) {
                        bool seen = false;
                        for (int i = 0; i < s.count; ++i) {
                            seen = seen || (s.cells[i].r == x.r && s.cells[i].c == x.c);
                        }
                        if (!seen) {
                            s.cells[s.count++] = x;
                        }
                    }
                    bool clash = false;
                    for (int i = 0; i < s.count; ++i) {
                        for (int j = i + 1; j < s.count; ++j) {
                            clash = clash || Attack(s.cells[i], s.cells[j]);
                        }
                    }
                    // A corner queen must be named by both of its lines, or two queens share one.
                    const std::array<int, 4> key = BorderKey(s.cells.data(), s.count, m);
                    if (clash || key != std::array<int, 4>{a, b, c, d}) {
                        continue;
                    }
                    bool smallest = true;
                    for (int g = 0; g < kSymmetries && smallest; ++g) {
                        Cell image[4];
                        for (int i = 0; i < s.count; ++i) {
                            image[i] = Transform(g, s.cells[i], m);
                        }
                        const std::array<int, 4> other = BorderKey(image, s.count, m);
                        smallest = !(other < key);
                        if (other == key) {
                            s.stabiliser |= 1U << g;
                            ++s.stabiliserSize;
                        }
                    }
                    if (smallest) {
                        for (int r = 0; r < n; ++r) {
                            uint64_t taken = 0;
                            for (int i = 0; i < s.count; ++i) {
                                const Cell q = s.cells[i];
                                const int shift = r > q.r ? r - q.r : q.r - r;
                                taken |= r == q.r ? ~uint64_t{0}
                                                  : (uint64_t{1} << q.c) << shift | (uint64_t{1} << q.c) >> shift |
                                        uint64_t{1} << q.c;
                            }
                            s.freeCells += std::popcount(~taken & ((uint64_t{1} << n) - 1));
                        }
                        settings.push_back(s);
                    }
                }
            }
        }
    }
    return settings;
}

// The empty lines of a partly filled board and the diagonals taken: bit r + c of d1, bit c - r + m
// of d2 and bit r - c + m of d2t for a queen in row r, column c.
struct Lines {
    uint32_t rows;
    uint32_t cols;
    uint64_t d1;
    uint64_t d2;
    uint64_t d2t;
};

// Fills the inside of one border setting. The search keeps no board: the free cells of a line come
// from the taken columns (or rows) and diagonals, and each step branches on the line with the fewest
// free cells, the one nearest the middle of the board among equals. A line without a free cell ends
// the branch at once.
class Filler {
public:
    explicit Filler(int n) : n_(n), m_(n - 1)
    {
        for (int x = 0; x < 32; ++x) {
            tie_[x] = static_cast<uint32_t>(std::abs(2 * x - m_)) << 6 | static_cast<uint32_t>(x);
        }
    }

    // Adds the setting's share to the two counts.
    void Count(const Setting& setting, QueenCount& sum)
    {
        Lines root{(1U << n_) - 1, (1U << n_) - 1, 0, 0, 0};
        for (int i = 0; i < setting.count; ++i) {
            const Cell x = setting.cells[i];
            root = Place(root, x.r, x.c);
            pos_[x.r] = x.c;
        }
        const uint64_t images = static_cast<uint64_t>(kSymmetries / setting.stabiliserSize);
        if (setting.stabiliserSize == 1) {
            // No symmetry maps a placement of this setting onto another of it: each is the only one
            // of its class here, and its class has eight members.
            const uint64_t found = Walk<false>(root);
            sum.all += images * found;
            sum.essentiallyDifferent += found;
            return;
        }
        // By Burnside's lemma the classes among these placements number the sum, over the setting's
        // symmetries, of the placements each one keeps, divided by the number of those symmetries.
        stabiliser_ = setting.stabiliser;
        kept_ = 0;
        const uint64_t found = Walk<true>(root);
        sum.all += images * found;
        sum.essentiallyDifferent += kept_ / static_cast<uint64_t>(setting.stabiliserSize);
    }

private:
    Lines Place(const Lines& s, int r, int c) const
    {
        return {s.rows & ~(1U << r), s.cols & ~(1U << c), s.d1 | (uint64_t{1} << (r + c)),
                s.d2 | (uint64_t{1} << (c - r + m_)), s.d2t | (uint64_t{1} << (r - c + m_))};
    }
    uint32_t RowFree(const Lines& s, int r) const
    {
        return s.cols & ~(static_cast<uint32_t>(s.d1 >> r) | static_cast<uint32_t>(s.d2 >> (m_ - r)));
    }
    uint32_t ColFree(const Lines& s, int c) const
    {
        return s.rows & ~(static_cast<uint32_t>(s.d1 >> c) | static_cast<uint32_t>(s.d2t >> (m_ - c)));
    }

    // The line to branch on: key = free cells << 12 | tie, bit 5 of the tie set for a column, and
    // its free cells. False when some row or column has no free cell left. While the rows are
    // looked at, the columns their free cells reach once and more than once fall out of two ORs,
    // so a column down to one cell is taken without counting the columns' cells. Those counts are
    // made only when no row is down to one or two cells: below that, finding a column with two
    // costs more than it saves (measured).
    bool Choose(const Lines& s, uint32_t& key, uint32_t& free) const
    {
        uint32_t best = ~0U;
        uint32_t bestFree = 0;
        uint32_t reached = 0;
        uint32_t twice = 0;  // columns with free cells in two rows or more
        for (uint32_t left = s.rows; left != 0; left &= left - 1) {
            const int r = std::countr_zero(left);
            const uint32_t f = RowFree(s, r);
            if (f == 0) {
                return false;
            }
            twice |= reached & f;
            reached |= f;
            const uint32_t k = static_cast<uint32_t>(std::popcount(f)) << 12 | tie_[r];
            const bool better = k < best;
            best = better ? k : best;
            bestFree = better ? f : bestFree;
        }
        if (reached != s.cols) {
            return false;
        }
        const uint32_t once = reached & ~twice;
        if ((best >> 12) > 1 && once != 0) {
            const int c = std::countr_zero(once);
            key = 1U << 12 | 32 | static_cast<uint32_t>(c);
            free = ColFree(s, c);
            return true;
        }
        if ((best >> 12) > 2) {
            for (uint32_t left = s.cols; left != 0; left &= left - 1) {
                const int c = std::countr_zero(left);
                const uint32_t f = ColFree(s, c);
                const uint32_t k = (static_cast<uint32_t>(std::popcount(f)) << 12 | tie_[c]) | 32;
                const bool better = k < best;
                best = better ? k : best;
                bestFree = better ? f : bestFree;
            }
        }
        key = best;
        free = bestFree;
        return true;
    }

    // A complete placement in pos_: counts how many of the setting's symmetries keep it.
    void Kept()
    {
        for (int g = 0; g < kSymmetries; ++g) {
            if ((stabiliser_ >> g & 1) == 0) {
                continue;
            }
            bool same = true;
            for (int r = 0; r < n_ && same; ++r) {
                const Cell y = Transform(g, {r, pos_[r]}, m_);
                same = pos_[y.r] == y.c;
            }
            kept_ += same;
        }
    }

    // Two rows r0 < r1 and two columns c0 < c1 left: the queens stand on (r0, c0) and (r1, c1) or on
    // (r0, c1) and (r1, c0), and either pair shares a diagonal when r1 - r0 = c1 - c0.
    uint64_t LastTwo(const Lines& s) const
    {
        const int r0 = std::countr_zero(s.rows);
        const int r1 = 31 - std::countl_zero(s.rows);
        const int c0 = std::countr_zero(s.cols);
        const int c1 = 31 - std::countl_zero(s.cols);
        const uint32_t f0 = RowFree(s, r0);
        const uint32_t f1 = RowFree(s, r1);
        const uint32_t ways = (f0 >> c0 & f1 >> c1 & 1U) + (f0 >> c1 & f1 >> c0 & 1U);
        return r1 - r0 == c1 - c0 ? 0 : ways;
    }

    // The number of ways to fill the empty lines of root. With Record the placements are also
    // written to pos_ and each complete one goes through Kept.
    template <bool Record>
    uint64_t Walk(const Lines& root)
    {
        if (root.rows == 0) {
            if (Record) {
                Kept();
            }
            return 1;
        }
        struct Frame {
            Lines s;
            uint32_t free;
            int line;
            bool col;
        };
        Frame stack[32];
        uint32_t key = 0;
        uint32_t free = 0;
        if (!Choose(root, key, free)) {
            return 0;
        }
        stack[0] = {root, free, static_cast<int>(key & 31), (key & 32) != 0};
        int depth = 0;
        uint64_t found = 0;
        for (;;) {
            Frame& f = stack[depth];
            if (f.free == 0) {
                if (depth == 0) {
                    return found;
                }
                --depth;
                continue;
            }
            const uint32_t bit = f.free & (0U - f.free);
            f.free ^= bit;
            const int x = std::countr_zero(bit);
            const int r = f.col ? x : f.line;
            const int c = f.col ? f.line : x;
            Lines next = Place(f.s, r, c);
            if (Record) {
                pos_[r] = c;
            }
            // A line left with one free cell takes its queen at once, without a frame to come back to.
            for (;;) {
                if (!Record && std::popcount(next.rows) == 2) {
                    found += LastTwo(next);
                    break;
                }
                if (next.rows == 0) {
                    ++found;
                    if (Record) {
                        Kept();
                    }
                    break;
                }
                if ((next.rows & (next.rows - 1)) == 0) {
                    // One row and one column left: the last queen fits or the branch ends.
                    const int lastRow = std::countr_zero(next.rows);
                    const uint32_t last = RowFree(next, lastRow);
                    if (last != 0) {
                        ++found;
                        if (Record) {
                            pos_[lastRow] = std::countr_zero(last);
                            Kept();
                        }
                    }
                    break;
                }
                if (!Choose(next, key, free)) {
                    break;
                }
                const int line = static_cast<int>(key & 31);
                const bool col = (key & 32) != 0;
                if ((free & (free - 1)) != 0) {
                    stack[++depth] = {next, free, line, col};
                    break;
                }
                const int y = std::countr_zero(free);
                const int fr = col ? y : line;
                const int fc = col ? line : y;
                next = Place(next, fr, fc);
                if (Record) {
                    pos_[fr] = fc;
                }
            }
        }
    }

    int n_;
    int m_;
    uint32_t tie_[32];
    int pos_[32] = {};  // the column of the queen of each row, while recording
    uint32_t stabiliser_ = 0;
    uint64_t kept_ = 0;
};

// The search counts bits on every step: built once more for processors with a popcount instruction
// (and once for x86-64-v3); the baseline x86-64 lacks it.
MARVISTO_BUILDS("arch=x86-64-v3", "popcnt", "default")
void CountSetting(Filler& filler, const Setting& setting, QueenCount& sum)
{
    filler.Count(setting, sum);
}

// The work of a setting grows about exp(0.066) times with each free cell (measured for n = 16 and
// 17); the estimates count in those units, the largest setting 2^40 of them.
std::vector<uint64_t> SettingWork(const std::vector<Setting>& settings)
{
    int mostFree = 0;
    for (const Setting& s : settings) {
        mostFree = std::max(mostFree, s.freeCells);
    }
    std::vector<uint64_t> work(settings.size());
    for (size_t i = 0; i < settings.size(); ++i) {
        work[i] = 1 + static_cast<uint64_t>(std::ldexp(std::exp(0.066 * (settings[i].freeCells - mostFree)), 40));
    }
    return work;
}

// The unit number of each setting: setting i is unit i * stride mod the number of settings, the
// stride near 0.618 of that number and prime to it, so that neighbouring settings land far apart
// (the settings of any n up to 27 are few enough for the product to fit 64 bits).
std::vector<size_t> ScatteredUnits(size_t count)
{
    size_t stride = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(count) * 0.6180339887));
    while (count > 1 && std::gcd(stride, count) != 1) {
        ++stride;
    }
    std::vector<size_t> unitOf(count);
    for (size_t i = 0; i < count; ++i) {
        unitOf[i] = static_cast<size_t>((static_cast<uint64_t>(i) * stride) % count);
    }
    return unitOf;
}

}  // namespace

// One unit of work is one border setting. The units are numbered in a scattered order of the
// settings: parts take runs of consecutive units, and a run of settings made one after the other
// shares the error of the work estimate (settings near the middle of the border take longer than
// it says), so that the parts of such runs would be unequal.
CountScheme DescribeBorderCount(int32_t n)
{
    const std::vector<Setting> settings = BorderSettings(n);
    const std::vector<uint64_t> work = SettingWork(settings);
    const std::vector<size_t> unitOf = ScatteredUnits(settings.size());
    CountScheme scheme;
    scheme.id = "border-2";
    scheme.units = settings.size();
    scheme.work.resize(settings.size());
    for (size_t i = 0; i < settings.size(); ++i) {
        scheme.work[unitOf[i]] = work[i];
    }
    scheme.peakBytes = settings.size() * (sizeof(Setting) + 2 * sizeof(uint64_t) + 2 * sizeof(size_t));
    return scheme;
}

QueenCount CountByBorders(const CountJob& job)
{
    const std::vector<Setting> settings = BorderSettings(job.n);
    const std::vector<uint64_t> work = SettingWork(settings);
    const std::vector<size_t> unitOf = ScatteredUnits(settings.size());
    std::vector<size_t> units;
    uint64_t total = 0;
    for (size_t i = 0; i < settings.size(); ++i) {
        if (!job.wanted || job.wanted(unitOf[i])) {
            units.push_back(i);
            total += work[i];
        }
    }
    if (job.progress != nullptr) {
        job.progress->total = total;
        job.progress->done = 0;
    }
    // Each thread's own search and sums.
    const size_t threads = static_cast<size_t>(TaskThreads(units.size(), job.threads));
    std::vector<std::optional<Filler>> fillers(threads);
    std::vector<QueenCount> sums(threads);
    std::mutex finishing;
    const int used = RunTasks(units.size(), job.threads, [&](size_t k, int worker) {
        std::optional<Filler>& filler = fillers[static_cast<size_t>(worker)];
        if (!filler) {
            filler.emplace(job.n);
        }
        const size_t i = units[k];
        QueenCount one;
        CountSetting(*filler, settings[i], one);
        QueenCount& sum = sums[static_cast<size_t>(worker)];
        sum.all += one.all;
        sum.essentiallyDifferent += one.essentiallyDifferent;
        if (job.finished) {
            std::lock_guard<std::mutex> lock(finishing);
            job.finished(unitOf[i], UnitCount{one.all, one.essentiallyDifferent});
        }
        if (job.progress != nullptr) {
            job.progress->done += work[i];
        }
    });
    QueenCount sum;
    sum.threads = used;
    for (const QueenCount& s : sums) {
        sum.all += s.all;
        sum.essentiallyDifferent += s.essentiallyDifferent;
    }
    return sum;
}
