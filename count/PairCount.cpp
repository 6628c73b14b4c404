// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountMethods.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Builds.h"
#include "PairJoin.h"
#include "PairTile.h"
#include "Workers.h"

namespace {

// Where the queen of a signature line stands: for a row, the columns left of the middle, the middle
// column (odd n) or right of it; for a column, the rows above the middle, the middle row or below.
constexpr uint8_t kLow = 0;
constexpr uint8_t kMid = 1;
constexpr uint8_t kHigh = 2;
constexpr int kMaxLines = 16;  // signature lines of each kind, at most

// The codes of the signature lines: rows[k] for row line k, cols[k] for column line k. The lines
// are the same indices for rows and columns, symmetric about the middle, in ascending order.
struct Code {
    std::array<uint8_t, kMaxLines> rows{};
    std::array<uint8_t, kMaxLines> cols{};
};

uint8_t Flip(uint8_t c)
{
    return static_cast<uint8_t>(kHigh - c);
}

// The image of a code under one of the eight symmetries, g = 4a + 2b + c: first the left-right
// mirror when c, then the top-bottom mirror when b, then the reflection in the main diagonal when a.
Code Image(const Code& x, int lines, int g)
{
    Code y = x;
    if ((g & 1) != 0) {
        Code t;
        for (int k = 0; k < lines; ++k) {
            t.rows[k] = Flip(y.rows[k]);
            t.cols[k] = y.cols[lines - 1 - k];
        }
        y = t;
    }
    if ((g & 2) != 0) {
        Code t;
        for (int k = 0; k < lines; ++k) {
            t.rows[k] = y.rows[lines - 1 - k];
            t.cols[k] = Flip(y.cols[k]);
        }
        y = t;
    }
    if ((g & 4) != 0) {
        std::swap(y.rows, y.cols);
    }
    return y;
}

uint64_t Pack(const Code& x, int lines)
{
    uint64_t v = 0;
    for (int k = 0; k < lines; ++k) {
        v = v << 4 | static_cast<uint64_t>(x.rows[k]) << 2 | x.cols[k];
    }
    return v;
}

Code Unpack(uint64_t v, int lines)
{
    Code x;
    for (int k = lines - 1; k >= 0; --k) {
        x.cols[k] = static_cast<uint8_t>(v & 3);
        x.rows[k] = static_cast<uint8_t>(v >> 2 & 3);
        v >>= 4;
    }
    return x;
}

// The board split for n queens. A placement is cut between its top rows 0..top-1 and the rest;
// the rest is seen from below (row n-1 first), so both parts are placements of the first rows of a
// board, and each part's diagonals that reach the other part make one key: two parts fit together
// when their columns make up the board and their keys share no bit.
//
// The signature lines are the outermost rows and columns: a placement's signature tells, for each
// of them, on which side of the middle its queen stands. The eight symmetries map signatures onto
// signatures, so a unit is a class of signatures, counted as one of them and weighed by the
// class's size. The units whose signatures agree on the columns are counted together (a batch):
// one table of top parts and one of bottom parts serve them all.
struct Split {
    int n = 0;
    int top = 0;     // rows of the top part
    int bottom = 0;  // rows of the bottom part (the middle row of an odd n among them)
    uint32_t full = 0;
    uint32_t lowCols = 0;   // columns left of the middle
    uint32_t midCol = 0;    // the middle column of an odd n
    uint32_t highCols = 0;  // columns right of the middle
    int lines = 0;          // signature lines of each kind
    std::array<int, kMaxLines> index{};
    std::vector<int> pieceCols;  // further columns that cut a batch's tables into pieces
};

// Placements of the first k rows of an n-column board, for k = n / 2 and n - n / 2 (counted up to
// n = 20, estimated beyond from the growth seen there); the table sizes follow from them.
double PartPlacements(int n, int rows)
{
    static const double counted[21][2] = {{1, 1},           {1, 1},           {2, 2},           {3, 2},
                                          {6, 6},           {12, 14},         {36, 36},         {76, 140},
                                          {344, 344},       {732, 1614},      {3916, 3916},     {8492, 21362},
                                          {52856, 52856},   {117694, 335010}, {835056, 835056}, {1897702, 6.12e6},
                                          {1.53e7, 1.53e7}, {3.53e7, 1.27e8}, {3.19e8, 3.19e8}, {7.43e8, 2.95e9},
                                          {7.42e9, 7.42e9}};
    const int which = rows == n / 2 ? 0 : 1;
    if (n <= 20) {
        return counted[n][which];
    }
    // Two columns and a row more: about 23 times; an odd n's bottom part: about 10 times its top.
    const double even = counted[20][0] * std::pow(23.0, (n - n % 2 - 20) / 2.0);
    return n % 2 == 0 ? even : which == 0 ? even * 2.4 : even * 24;
}

constexpr double kPieceParts = 1 << 21;
// The bits of a key that sort the parts of a column set into classes: the diagonals that pass
// close to the middle of the cut, which the top parts and the bottom parts each take about half the
// time. More bits leave fewer pairs to test but more, smaller classes, which cost more to meet: a
// column set takes as many as give its bottom parts' classes about kClassParts each.
constexpr int kMaxClassBits = 5;
constexpr double kClassParts = 300;
// Top rows' codes and bottom rows' codes a batch has, at most: 16 for an even n, 27 for an odd one.
constexpr size_t kMaxCodes = 32;
// Where a part's key, as it is made, carries the number of its rows' code.
constexpr int kIdShift = 48;  // part placements a table piece holds, about, at most

Split MakeSplit(int32_t n)
{
    Split s;
    s.n = n;
    s.top = n / 2;
    s.bottom = n - s.top;
    s.full = (1U << n) - 1;
    s.lowCols = (1U << s.top) - 1;
    s.midCol = n % 2 == 1 ? 1U << s.top : 0;
    s.highCols = s.full & ~(s.lowCols | s.midCol);
    // Thousands of units from n = 16 on, a few hundred below.
    const int most = 2 * (n / 2);
    const int lines = n <= 7 ? 2 : n <= 13 ? 4 : n % 2 == 1 || n <= 15 ? 6 : 8;
    s.lines = std::min(lines, most);
    for (int k = 0; k < s.lines / 2; ++k) {
        s.index[k] = k;
        s.index[s.lines - 1 - k] = n - 1 - k;
    }
    // A batch fixes which of the signature columns each part takes; each further column fixed
    // halves its tables, the largest batch holding about four times its share.
    double parts = 4 * std::max(PartPlacements(n, s.top), PartPlacements(n, s.bottom)) / std::ldexp(1.0, s.lines);
    // From n = 16 on, at least four pieces a batch, so that the threads share the batches out
    // evenly to the end.
    const size_t least = n >= 16 ? 2 : 0;
    for (int c = s.lines / 2; (parts > kPieceParts || s.pieceCols.size() < least) && c < n - 1 - c; ++c) {
        s.pieceCols.push_back(c);
        s.pieceCols.push_back(n - 1 - c);
        parts /= 4;
    }
    return s;
}

// Every code over `lines` lines: two values a line for an even n; for an odd n also the middle,
// for at most one line (one queen stands in the middle column and one in the middle row).
std::vector<std::array<uint8_t, kMaxLines>> LineCodes(int lines, bool odd)
{
    std::vector<std::array<uint8_t, kMaxLines>> codes;
    std::array<uint8_t, kMaxLines> c{};
    const int values = odd ? 3 : 2;
    int total = 1;
    for (int k = 0; k < lines; ++k) {
        total *= values;
    }
    for (int v = 0; v < total; ++v) {
        int rest = v;
        int mids = 0;
        for (int k = 0; k < lines; ++k) {
            const int d = rest % values;
            rest /= values;
            c[k] = static_cast<uint8_t>(odd ? d : 2 * d);
            mids += c[k] == kMid;
        }
        if (mids <= 1) {
            codes.push_back(c);
        }
    }
    return codes;
}

// One unit: the smallest code of a class, the size of its class, and where it is counted: the
// batch of its column codes and its row codes for the top part and the bottom part, all taken
// from the image under the row-keeping symmetries with the smallest column codes.
struct Unit {
    uint64_t code;
    int images;
    uint32_t batchCols;
    uint32_t topRows;
    uint32_t bottomRows;
};

uint32_t PackLines(const std::array<uint8_t, kMaxLines>& v, int from, int to)
{
    uint32_t p = 0;
    for (int k = from; k < to; ++k) {
        p |= static_cast<uint32_t>(v[k]) << (2 * (k - from));
    }
    return p;
}

std::vector<Unit> Units(const Split& s)
{
    std::vector<Unit> units;
    const int lines = s.lines;
    const auto codes = LineCodes(lines, s.n % 2 == 1);
    for (const auto& rows : codes) {
        for (const auto& cols : codes) {
            Code x;
            x.rows = rows;
            x.cols = cols;
            const uint64_t own = Pack(x, lines);
            std::array<uint64_t, 8> seen{};
            int distinct = 0;
            bool smallest = true;
            for (int g = 0; g < 8 && smallest; ++g) {
                const uint64_t other = Pack(Image(x, lines, g), lines);
                smallest = own <= other;
                if (std::find(seen.begin(), seen.begin() + distinct, other) == seen.begin() + distinct) {
                    seen[distinct++] = other;
                }
            }
            if (!smallest) {
                continue;
            }
            Unit u{own, distinct, ~0U, 0, 0};
            for (int g = 0; g < 4; ++g) {
                const Code y = Image(x, lines, g);
                const uint32_t c = PackLines(y.cols, 0, lines);
                if (c < u.batchCols) {
                    u.batchCols = c;
                    u.topRows = PackLines(y.rows, 0, lines / 2);
                    u.bottomRows = PackLines(y.rows, lines / 2, lines);
                }
            }
            units.push_back(u);
        }
    }
    // Numbered batch by batch, so that a run of units shares the tables of few batches.
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        return a.batchCols != b.batchCols ? a.batchCols < b.batchCols : a.code < b.code;
    });
    return units;
}

// The work of a unit: how many column sets its top part can take, times how likely its signature
// rows are to find their side among them. An estimate, for sharing out and for progress.
std::vector<uint64_t> UnitWork(const Split& s, const std::vector<Unit>& units)
{
    std::vector<uint64_t> work;
    work.reserve(units.size());
    const int lines = s.lines;
    const int half = s.n / 2;
    for (const Unit& unit : units) {
        const Code x = Unpack(unit.code, lines);
        int topCols = 0;
        int topLow = 0;
        for (int k = 0; k < lines; ++k) {
            if (x.cols[k] == kLow) {
                ++topCols;
                topLow += k < lines / 2;
            }
        }
        const int freeCols = s.n - lines - (s.n % 2);
        const int need = s.top - topCols;
        double w = need < 0 || need > freeCols
            ? 0
            : std::exp(std::lgamma(freeCols + 1.0) - std::lgamma(need + 1.0) - std::lgamma(freeCols - need + 1.0));
        // The expected share of left columns among the top part's and the bottom part's.
        const double freeShare = freeCols == 0 ? 0 : static_cast<double>(need) / freeCols;
        const double lowTop = (topLow + freeShare * (half - lines / 2)) / std::max(1, s.top);
        const double lowBottom = ((lines / 2 - topLow) + (1 - freeShare) * (half - lines / 2)) / std::max(1, s.bottom);
        for (int k = 0; k < lines; ++k) {
            const double low = k < lines / 2 ? lowTop : lowBottom;
            w *= x.rows[k] == kLow ? low : x.rows[k] == kHigh ? 1 - low : 1.0 / s.n;
        }
        work.push_back(1 + static_cast<uint64_t>(w * 1024));
    }
    return work;
}

// What a part's placements keep to: the columns each row may use and the columns it must use.
struct Rules {
    std::array<uint32_t, 32> allowed{};
    uint32_t required = 0;
    int rows = 0;
    bool bottom = false;  // the part seen from below
};

// The rules of the top part (bottom false) or of the bottom part for a batch's column codes and a
// piece's further columns (bit i set: pieceCols[i] goes to the top part).
Rules MakeRules(const Split& s, uint32_t batchCols, uint32_t piece, bool bottom)
{
    Rules r;
    r.bottom = bottom;
    r.rows = bottom ? s.bottom : s.top;
    uint32_t forbidden = 0;
    uint32_t lines = 0;
    uint32_t midRowCol = 0;  // the column of the middle row's queen, when a signature column has it
    for (int k = 0; k < s.lines; ++k) {
        const uint32_t col = 1U << s.index[k];
        const uint8_t c = static_cast<uint8_t>(batchCols >> (2 * k) & 3);
        const bool mine = bottom ? c != kLow : c == kLow;
        (mine ? r.required : forbidden) |= col;
        lines |= col;
        if (c == kMid) {
            midRowCol = col;
        }
    }
    for (size_t i = 0; i < s.pieceCols.size(); ++i) {
        const uint32_t col = 1U << s.pieceCols[i];
        const bool mine = ((piece >> i & 1) != 0) != bottom;
        (mine ? r.required : forbidden) |= col;
    }
    for (int i = 0; i < r.rows; ++i) {
        // Row i of the part is board row i, or n-1-i for the bottom part.
        const int row = bottom ? s.n - 1 - i : i;
        uint32_t a = s.full & ~forbidden;
        if (s.midCol != 0 && row == s.top) {
            a &= midRowCol != 0 ? midRowCol : ~lines;
        }
        r.allowed[i] = a;
    }
    return r;
}

// The placements of a part are made of two halves: its queens left of column s.top and the
// others. Each side's placements on any of the part's rows are made once, for the whole count, and
// kept by their columns and then their rows; a part's placements with a column set are the pairs of
// one of each side that share no diagonal and between them take every row once.
class Quarters {
public:
    // No placement takes a column of `unused`: the columns that no batch counted gives this part.
    // Its placements are made by Make.
    Quarters(const Split& s, bool bottom, uint32_t unused)
        : s_(s), bottom_(bottom), rows_(bottom ? s.bottom : s.top), unused_(unused),
          keyHalf_((uint64_t{1} << (s.n - 1)) - 1)
    {
        if (rows_ < 1 || rows_ >= 32) {
            return;
        }
        const int signature = s.lines / 2;
        for (int c = 0; c < s.n; ++c) {
            for (int i = 0; i < signature && i < rows_; ++i) {
                codeOf_[i][c] = static_cast<uint32_t>(Side(c)) << (2 * (bottom ? signature - 1 - i : i));
            }
        }
    }

    // Both sides' placements of both parts, each column set of a side a task for up to `threads`
    // threads, the largest first.
    static void Make(Quarters& top, Quarters& bottom, int threads)
    {
        struct Task {
            Quarters* part;
            int side;
            uint32_t cols;  // of the side, from its first column on
        };
        std::vector<Task> tasks;
        for (Quarters* part : {&top, &bottom}) {
            if (part->rows_ < 1 || part->rows_ >= 32) {
                continue;
            }
            for (int side = 0; side < 2; ++side) {
                const int from = side == 0 ? 0 : part->s_.top;
                const int width = side == 0 ? part->s_.top : part->s_.n - part->s_.top;
                part->sets_[side].resize(size_t{1} << width);
                for (uint32_t cols = 0; cols < (1U << width); ++cols) {
                    if (((cols << from) & part->unused_) == 0 && std::popcount(cols) <= part->rows_) {
                        tasks.push_back({part, side, cols});
                    }
                }
            }
        }
        std::stable_sort(tasks.begin(), tasks.end(),
                         [](const Task& a, const Task& b) { return std::popcount(a.cols) > std::popcount(b.cols); });
        RunTasks(tasks.size(), threads, [&](size_t t, int) {
            const Task& task = tasks[t];
            task.part->MakeSet(task.side, task.cols);
        });
    }

    // A side's placement: its key and meets, and for an odd n its codes and its queen on the middle
    // row.
    static constexpr size_t kBytesEach = sizeof(uint64_t) + 2 * sizeof(uint32_t) + sizeof(uint16_t);

    // Writes the keys of the placements with column set cols whose queen on the middle row stands
    // in midAllowed into out from `size` on (out grows as needed), each with the number of its rows'
    // code at bit kIdShift; the codes whose number is negative are passed over. For an even n a
    // placement's rows' codes follow from which rows each side takes.
    // Each thread's room for an odd n's join of one run of rows: the keys (the rights' with their
    // codes) and the meets of the placements of both sides that are joined.
    struct JoinSpace {
        std::vector<uint64_t> keys;
        std::vector<uint32_t> meets;
        std::vector<uint64_t> leftKeys;
        std::vector<uint32_t> leftMeets;
    };

    void Fill(uint32_t cols, uint32_t midAllowed, const std::vector<int8_t>& id, std::vector<uint64_t>& out,
              size_t& size, JoinSpace& space) const
    {
        const uint32_t low = (1U << s_.top) - 1;
        const uint32_t leftCols = cols & low;
        const uint32_t rightCols = cols >> s_.top;
        const uint32_t allRows = (1U << rows_) - 1;
        const Set& left = sets_[0][leftCols];
        const Set& right = sets_[1][rightCols];
        const uint16_t* const rightRows = right.groupRows.data();
        const size_t rightGroups = right.groupRows.size();
        // The left runs by their rows rising want the right runs of the other rows, falling: one
        // pass down the rights finds them.
        size_t below = rightGroups;  // the right runs that may still be wanted: those below
        for (size_t g = 0; g < left.groupRows.size() && below != 0; ++g) {
            uint32_t i = left.groupStart[g];
            const uint32_t e = left.groupStart[g + 1];
            const auto want = static_cast<uint16_t>(allRows & ~static_cast<uint32_t>(left.groupRows[g]));
            while (below != 0 && rightRows[below - 1] > want) {
                --below;
            }
            if (below == 0 || rightRows[below - 1] != want) {
                continue;
            }
            const size_t h = below - 1;
            const uint32_t y0 = right.groupStart[h];
            const uint32_t y1 = right.groupStart[h + 1];
            const size_t pairs = static_cast<size_t>(e - i) * (y1 - y0);
            if (s_.midCol == 0 && id[static_cast<uint32_t>(left.groupCodes[g] | right.groupCodes[h])] < 0) {
                continue;
            }
            if (out.size() < size + pairs + kJoinSlack) {
                out.resize(2 * (size + pairs + kJoinSlack));
            }
            if (s_.midCol == 0) {
                const uint64_t code =
                    static_cast<uint64_t>(id[static_cast<uint32_t>(left.groupCodes[g] | right.groupCodes[h])]);
                size += JoinKeys(left.keys.data() + i, left.meets.data() + i, e - i, right.keys.data() + y0,
                                 right.meets.data() + y0, y1 - y0, code << kIdShift, out.data() + size);
                continue;
            }
            // An odd n: the rights' codes differ by where the middle column's queen stands, and the
            // queen of the middle row (on either side) keeps to midAllowed. Only the rights with a
            // wanted code and the lefts whose middle row keeps to it are joined, gathered here with
            // their codes (the room only grows: what lies past them is never joined).
            const size_t rights = y1 - y0;
            const size_t lefts = e - i;
            if (space.keys.size() < rights + kJoinSlack) {
                space.keys.resize(rights + kJoinSlack);
                space.meets.resize(rights + kJoinSlack);
            }
            if (space.leftKeys.size() < lefts + kJoinSlack) {
                space.leftKeys.resize(lefts + kJoinSlack);
                space.leftMeets.resize(lefts + kJoinSlack);
            }
            uint64_t* const keys = space.keys.data();
            uint32_t* const meets = space.meets.data();
            uint64_t* const leftKeys = space.leftKeys.data();
            uint32_t* const leftMeets = space.leftMeets.data();
            const int8_t* const ids = id.data();
            size_t keptLefts = 0;
            for (uint32_t k = i; k < e; ++k) {
                leftKeys[keptLefts] = left.keys[k];
                leftMeets[keptLefts] = left.meets[k];
                keptLefts += left.mids.empty() || (left.mids[k] & ~midAllowed) == 0 ? 1 : 0;
            }
            if (keptLefts == 0) {
                continue;
            }
            const uint32_t leftCodes = left.groupCodes[g];
            size_t kept = 0;
            for (size_t y = y0; y < y1; ++y) {
                const int8_t code = ids[leftCodes | right.codes[y]];
                keys[kept] = right.keys[y] | static_cast<uint64_t>(static_cast<uint8_t>(code)) << kIdShift;
                meets[kept] = right.meets[y];
                kept += code >= 0 && (right.mids.empty() || (right.mids[y] & ~midAllowed) == 0) ? 1 : 0;
            }
            size += JoinKeys(leftKeys, leftMeets, keptLefts, keys, meets, kept, 0, out.data() + size);
        }
    }

private:
    // One side's queens on some of the part's rows.
    struct Quarter {
        uint64_t across = 0;  // diagonals, r - c + n - 1
        uint64_t up = 0;      // anti-diagonals, c + r
        uint64_t key = 0;     // its bits of the part's key
        uint32_t rows = 0;
        uint32_t cols = 0;
        uint32_t codes = 0;  // its signature rows' codes
        uint32_t mid = 0;    // the column of its queen on the board's middle row (odd n, bottom part)
    };

    // What the pairing needs of a side's placement, packed, while its set is made.
    struct Placed {
        uint64_t key;
        uint32_t meets;  // the diagonals both sides can have: the other side's may not meet them
        uint32_t mid;
        uint16_t rows;
        uint16_t codes;
    };

    // The placements of a side with one column set, by rows: their keys and meets, with room to
    // read past the end, for an odd n their codes and, in the bottom part, the column of their
    // queen on the middle row; the runs of equal rows: where each begins (and one past the last),
    // its rows and the codes of its first placement (of all, for an even n).
    struct Set {
        std::vector<uint64_t> keys;
        std::vector<uint32_t> meets;
        std::vector<uint16_t> codes;
        std::vector<uint32_t> mids;
        std::vector<uint32_t> groupStart;
        std::vector<uint16_t> groupRows;
        std::vector<uint16_t> groupCodes;
    };

    void MakeSet(int side, uint32_t cols)
    {
        Set& set = sets_[side][cols];
        std::vector<Placed> placed;
        Columns(cols << (side == 0 ? 0 : s_.top), Quarter{}, [&](const Quarter& q) {
            placed.push_back({q.key, Meets(q), q.mid, static_cast<uint16_t>(q.rows), static_cast<uint16_t>(q.codes)});
        });
        SortByRows(placed);
        const bool odd = s_.midCol != 0;
        set.keys.assign(placed.size() + kJoinSlack, 0);
        set.meets.assign(placed.size() + kJoinSlack, 0);
        set.codes.resize(odd ? placed.size() : 0);
        set.mids.resize(odd && bottom_ ? placed.size() : 0);
        for (size_t k = 0; k < placed.size(); ++k) {
            set.keys[k] = placed[k].key;
            set.meets[k] = placed[k].meets;
            if (odd) {
                set.codes[k] = placed[k].codes;
            }
            if (odd && bottom_) {
                set.mids[k] = placed[k].mid;
            }
            if (k == 0 || placed[k].rows != placed[k - 1].rows) {
                set.groupStart.push_back(static_cast<uint32_t>(k));
                set.groupRows.push_back(placed[k].rows);
                set.groupCodes.push_back(placed[k].codes);
            }
        }
        set.groupStart.push_back(static_cast<uint32_t>(placed.size()));
    }

    // Sorts placements by their rows, eight bits of rows at a time, or all at once when they are
    // few.
    void SortByRows(std::vector<Placed>& placed) const
    {
        if (placed.size() < 256) {
            std::sort(placed.begin(), placed.end(), [](const Placed& x, const Placed& y) { return x.rows < y.rows; });
            return;
        }
        std::vector<Placed> sorted(placed.size());
        for (int shift = 0; shift < rows_; shift += 8) {
            std::array<uint32_t, 257> at{};
            for (const Placed& p : placed) {
                ++at[(p.rows >> shift & 255) + 1];
            }
            for (size_t b = 1; b < at.size(); ++b) {
                at[b] += at[b - 1];
            }
            for (const Placed& p : placed) {
                sorted[at[p.rows >> shift & 255]++] = p;
            }
            placed.swap(sorted);
        }
    }

    // Every placement that goes on from q with a queen in each column of `cols` (from the lowest
    // on), each on a row of its own.
    template <typename Visit>
    void Columns(uint32_t cols, const Quarter& q, const Visit& visit) const
    {
        if (cols == 0) {
            visit(q);
            return;
        }
        const int c = std::countr_zero(cols);
        // The rows whose anti-diagonal or diagonal through column c holds a queen.
        const auto attacked = static_cast<uint32_t>(q.up >> c | q.across >> (s_.n - 1 - c));
        Quarter next;
        for (uint32_t free = ((1U << rows_) - 1) & ~(q.rows | attacked); free != 0; free &= free - 1) {
            Add(q, std::countr_zero(free), c, next);
            Columns(cols & (cols - 1), next, visit);
        }
    }

    // The diagonals that pass through both sides on the part's rows: rows - 1 of each kind, the
    // diagonals in the low half and the anti-diagonals in the high half.
    uint32_t Meets(const Quarter& q) const
    {
        const uint64_t mask = (uint64_t{1} << (rows_ - 1)) - 1;
        const uint64_t across = q.across >> (s_.n - s_.top) & mask;
        const uint64_t up = q.up >> s_.top & mask;
        return static_cast<uint32_t>(across | up << 16);
    }

    // The placement q with a queen added on row r, column c, which attacks none of it, into next.
    void Add(const Quarter& q, int r, int c, Quarter& next) const
    {
        next = q;
        next.across |= uint64_t{1} << (r - c + s_.n - 1);
        next.up |= uint64_t{1} << (c + r);
        next.rows |= 1U << r;
        next.cols |= 1U << c;
        next.codes |= r < kMaxLines / 2 ? codeOf_[r][c] : 0;
        if (bottom_ && s_.midCol != 0 && r == rows_ - 1) {
            next.mid = 1U << c;
        }
        // On the row after the part's last: the anti-diagonal reaches column c - d, the diagonal
        // column c + d; each key half has the columns 0..n-2 (the diagonal's one on).
        const int d = rows_ - r;
        const uint64_t u = c - d >= 0 ? (uint64_t{1} << (c - d)) & keyHalf_ : 0;
        const uint64_t w = c + d <= s_.n - 1 ? (uint64_t{1} << (c + d - 1)) & keyHalf_ : 0;
        next.key |= bottom_ ? w | u << (s_.n - 1) : u | w << (s_.n - 1);
    }

    uint8_t Side(int c) const { return c < s_.top ? kLow : s_.midCol != 0 && c == s_.top ? kMid : kHigh; }

    const Split& s_;
    bool bottom_;
    int rows_;
    uint32_t unused_;
    uint64_t keyHalf_;
    uint32_t codeOf_[kMaxLines / 2][32] = {};
    std::vector<Set> sets_[2];  // each side's placements by column set
};

// The full code of a placement given as the column of each row's queen.
Code PlacementCode(const Split& s, const int* pos)
{
    Code x;
    auto side = [&](int v) { return v < s.top ? kLow : s.midCol != 0 && v == s.top ? kMid : kHigh; };
    for (int k = 0; k < s.lines; ++k) {
        const int line = s.index[k];
        x.rows[k] = side(pos[line]);
        for (int r = 0; r < s.n; ++r) {
            if (pos[r] == line) {
                x.cols[k] = side(r);
            }
        }
    }
    return x;
}

// The placements of a unit's own code that the half turn keeps, and those the quarter turn keeps:
// each is made of its top rows and their images under the half turn (for an odd n, the middle
// queen in the centre).
void Symmetric(const Split& s, const Code& own, uint64_t& halfTurn, uint64_t& quarterTurn)
{
    halfTurn = 0;
    quarterTurn = 0;
    const uint64_t ownPacked = Pack(own, s.lines);
    if (Pack(Image(own, s.lines, 3), s.lines) != ownPacked) {
        return;
    }
    const int n = s.n;
    int pos[32];
    struct Taken {
        uint32_t cols;
        uint64_t d1;  // r + c
        uint64_t d2;  // c - r + n - 1
    };
    auto fits = [n](const Taken& t, int r, int c) {
        return (t.cols >> c & 1) == 0 && (t.d1 >> (r + c) & 1) == 0 && (t.d2 >> (c - r + n - 1) & 1) == 0;
    };
    auto put = [n](const Taken& t, int r, int c) {
        return Taken{t.cols | 1U << c, t.d1 | uint64_t{1} << (r + c), t.d2 | uint64_t{1} << (c - r + n - 1)};
    };
    // A queen at (r, c) that the code rules out: on a signature row, on the wrong side of the
    // middle; in a signature column, in the wrong part of the rows.
    std::array<int, 32> lineOf;
    lineOf.fill(-1);
    for (int k = 0; k < s.lines; ++k) {
        lineOf[static_cast<size_t>(s.index[k])] = k;
    }
    auto side = [&](int v) { return v < s.top ? kLow : s.midCol != 0 && v == s.top ? kMid : kHigh; };
    auto agrees = [&](int r, int c) {
        const int row = lineOf[static_cast<size_t>(r)];
        const int col = lineOf[static_cast<size_t>(c)];
        return (row < 0 || own.rows[static_cast<size_t>(row)] == side(c)) &&
            (col < 0 || own.cols[static_cast<size_t>(col)] == side(r));
    };
    auto walk = [&](const auto& self, int r, const Taken& t) -> void {
        if (r == s.top) {
            if (n % 2 == 1) {
                if (!fits(t, r, r)) {
                    return;
                }
                pos[r] = r;
            }
            if (Pack(PlacementCode(s, pos), s.lines) != ownPacked) {
                return;
            }
            ++halfTurn;
            bool quarter = true;
            for (int i = 0; i < n && quarter; ++i) {
                quarter = pos[pos[i]] == n - 1 - i;
            }
            quarterTurn += quarter;
            return;
        }
        for (int c = 0; c < n; ++c) {
            if (!fits(t, r, c) || !agrees(r, c) || !agrees(n - 1 - r, n - 1 - c)) {
                continue;
            }
            const Taken g = put(t, r, c);
            if (!fits(g, n - 1 - r, n - 1 - c)) {
                continue;
            }
            pos[r] = c;
            pos[n - 1 - r] = n - 1 - c;
            self(self, r + 1, put(g, n - 1 - r, n - 1 - c));
        }
    };
    walk(walk, 0, Taken{0, 0, 0});
}

// A batch: the units whose signatures agree on the columns, counted together as one unit of the
// count. A pair of a top part's and a bottom part's rows' codes is one of its codes or none; a code
// weighs as many placements as its class has codes (its images), the other pairs nothing.
struct Batch {
    uint32_t cols = 0;
    std::vector<uint64_t> codes;  // its codes, each the smallest of its class
    std::vector<int> images;      // the size of each code's class
    // A top part's rows' code and a bottom part's -> its number among the batch's, or -1.
    std::vector<int8_t> topId;
    std::vector<int8_t> bottomId;
    int tops = 0;  // top rows' codes the batch has
    int bottoms = 0;
    std::vector<uint8_t> weight;  // [topId * kMaxCodes + bottomId]
    // For each bottom code, the top codes it does not weigh eight with, a bit each.
    std::array<uint64_t, kMaxCodes> notEight{};
    // For each top code, its bottom codes that weigh less than eight, with their weight; the codes
    // that have such pairs, a bit each.
    std::vector<std::vector<std::pair<uint32_t, uint8_t>>> rare;
    uint64_t rareTops = 0;
    uint64_t rareBottoms = 0;
    uint64_t work = 0;
    uint64_t found = 0;  // the weighed pairs so far
    uint32_t left = 0;   // pieces still to count
};

// The batches of the units, by their column codes; each is one unit of the count.
std::vector<Batch> Batches(const Split& s, const std::vector<Unit>& units, const std::vector<uint64_t>& work)
{
    std::vector<Batch> batches;
    const size_t codes = size_t{1} << s.lines;
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& u = units[i];
        if (batches.empty() || u.batchCols != batches.back().cols) {
            batches.emplace_back();
            Batch& b = batches.back();
            b.cols = u.batchCols;
            b.topId.assign(codes, -1);
            b.bottomId.assign(codes, -1);
            b.weight.assign(kMaxCodes * kMaxCodes, 0);
        }
        Batch& b = batches.back();
        b.codes.push_back(u.code);
        b.images.push_back(u.images);
        b.work += work[i];
        if (b.topId[u.topRows] < 0) {
            b.topId[u.topRows] = static_cast<int8_t>(b.tops++);
            b.rare.emplace_back();
        }
        if (b.bottomId[u.bottomRows] < 0) {
            b.bottomId[u.bottomRows] = static_cast<int8_t>(b.bottoms++);
        }
        const size_t id = static_cast<size_t>(b.topId[u.topRows]);
        const size_t bottomId = static_cast<size_t>(b.bottomId[u.bottomRows]);
        b.weight[id * kMaxCodes + bottomId] = static_cast<uint8_t>(u.images);
        if (u.images < 8) {
            b.rare[id].emplace_back(static_cast<uint32_t>(bottomId), static_cast<uint8_t>(u.images));
            b.rareTops |= uint64_t{1} << id;
            b.rareBottoms |= uint64_t{1} << bottomId;
        }
    }
    for (Batch& b : batches) {
        for (size_t id = 0; id < static_cast<size_t>(b.tops); ++id) {
            for (size_t bottomId = 0; bottomId < kMaxCodes; ++bottomId) {
                if (b.weight[id * kMaxCodes + bottomId] != 8) {
                    b.notEight[bottomId] |= uint64_t{1} << id;
                }
            }
        }
    }
    return batches;
}

// The classes a column set's parts are sorted into, at most.
constexpr uint32_t kClasses = 1U << kMaxClassBits;

}  // namespace

// Where a part's class is in its key, and where a top's rows' code goes.
struct KeyLayout {
    int classShift;
    int classBits;
    int codeShift;
};

// Sorts the parts into their classes, class c from c << roomShift on (room for them all): each
// one's key without the class's bits and its rows' code, a top's into its key where the layout puts
// it, a bottom's alone into ids; counts[c] the parts of class c. The parts of the codes in `rare`
// are also copied to rareParts; returns how many.
template <bool Bottom>
inline size_t SortParts(const uint64_t* parts, size_t made, KeyLayout layout, uint64_t rare, uint64_t* keys,
                        uint8_t* ids, int roomShift, uint64_t* rareParts, std::array<uint32_t, kClasses>& counts)
{
    constexpr uint64_t kKey = (uint64_t{1} << kIdShift) - 1;
    const int shift = layout.classShift;
    const int above = layout.classShift + layout.classBits;
    const uint32_t classes = 1U << layout.classBits;
    const uint64_t below = (uint64_t{1} << shift) - 1;
    const int codeShift = layout.codeShift;
    std::array<uint32_t, kClasses> at{};
    size_t rares = 0;
    for (size_t k = 0; k < made; ++k) {
        const uint64_t part = parts[k];
        const uint32_t c = static_cast<uint32_t>(part >> shift) & (classes - 1);
        const size_t place = (size_t{c} << roomShift) + at[c]++;
        const uint64_t code = part >> kIdShift;
        const uint64_t key = part & kKey;
        keys[place] = (key & below) | (key >> above << shift) | (Bottom ? 0 : code << codeShift);
        if (Bottom) {
            ids[place] = static_cast<uint8_t>(code);
        }
        rareParts[rares] = part;
        rares += rare >> code & 1;
    }
    counts = at;
    return rares;
}

// The keys' layout takes shifts by a varying count at every part, which are plain instructions
// from x86-64-v3 on, so the sorts are built for it too.
MARVISTO_BUILDS("arch=x86-64-v3", "default")
size_t SortTops(const uint64_t* parts, size_t made, KeyLayout layout, uint64_t rare, uint64_t* keys, int roomShift,
                uint64_t* rareParts, std::array<uint32_t, kClasses>& counts)
{
    return SortParts<false>(parts, made, layout, rare, keys, nullptr, roomShift, rareParts, counts);
}

MARVISTO_BUILDS("arch=x86-64-v3", "default")
size_t SortBottoms(const uint64_t* parts, size_t made, KeyLayout layout, uint64_t rare, uint64_t* keys, uint8_t* ids,
                   int roomShift, uint64_t* rareParts, std::array<uint32_t, kClasses>& counts)
{
    return SortParts<true>(parts, made, layout, rare, keys, ids, roomShift, rareParts, counts);
}

namespace {

// Counts the weighed pairs of parts of a batch, column set by column set. The bottom parts of a
// set are sorted into classes by a few bits of their keys, each class starting on a fresh word,
// and stored by bit: word w of bit i holds, for 64 bottom parts, whether their key has bit i. A top
// part meets them by ORing the words of its key's bits, a tile of words at a time (PairTile.h); the
// bottom parts left clear fit it. The tops are sorted by the same bits, so that a class of tops
// passes over the words of bottom classes that share a bit with it. One more piece of each top's
// key is its rows' code, whose words take the bottom parts that do not weigh eight with it; those
// that weigh less are counted apart, for the few codes that have them.
class BatchCounter {
public:
    BatchCounter(const Split& s, const Quarters& top, const Quarters& bottom)
        : s_(s), topQuarters_(top), bottomQuarters_(bottom), bits_(2 * (s.n - 1)),
          idBits_(std::bit_width(LineCodes(s.lines / 2, s.n % 2 == 1).size() - 1))
    {
        uint32_t fixed = 0;
        for (int k = 0; k < s.lines; ++k) {
            fixed |= 1U << s.index[k];
        }
        for (const int c : s.pieceCols) {
            fixed |= 1U << c;
        }
        for (int c = 0; c < s.n; ++c) {
            if ((fixed >> c & 1) == 0) {
                openCol_.push_back(c);
            }
        }
    }

    // The weighed pairs of one piece of the batch.
    uint64_t Count(const Batch& batch, uint32_t piece)
    {
        const Rules topRules = MakeRules(s_, batch.cols, piece, false);
        const Rules bottomRules = MakeRules(s_, batch.cols, piece, true);
        if (topRules.rows < 2 || bottomRules.rows < 2) {
            return 0;
        }
        // Column set by column set, so that the parts of one set are made, met and dropped while
        // they are in the cache.
        const uint32_t all = (1U << openCol_.size()) - 1;
        const int need = topRules.rows - std::popcount(topRules.required);
        uint64_t found = 0;
        for (uint32_t open = 0; open <= all; ++open) {
            if (std::popcount(open) != need) {
                continue;
            }
            const size_t tops = Make(topQuarters_, topRules, open, batch.topId, spareTop_);
            if (tops == 0) {
                continue;
            }
            const size_t bottoms = Make(bottomQuarters_, bottomRules, all & ~open, batch.bottomId, spareBottom_);
            if (bottoms == 0) {
                continue;
            }
            UseClasses(static_cast<int>(std::clamp(std::lround(std::log2(static_cast<double>(bottoms) / kClassParts)),
                                                   1L, static_cast<long>(kMaxClassBits))));
            Sort(spareTop_, tops, false, batch.rareTops, rareTops_, top_);
            Sort(spareBottom_, bottoms, true, batch.rareBottoms, rareBottoms_, bottom_);
            found += Meet(batch);
        }
        return found;
    }

private:
    // The parts of one column set by their key's class: each one's key without the class's bits and
    // the number of its rows' code (a bottom's; a top's is in its key); those of class c from
    // Start(c) on, counts[c] of them. Each class has room for all the parts, so that they are put
    // in place as they come; the room is reserved, not written, so only what the parts take is
    // memory in use.
    struct Parts {
        std::unique_ptr<uint64_t[]> keys;
        std::unique_ptr<uint8_t[]> ids;
        int roomShift = -1;
        std::array<uint32_t, kClasses> counts{};

        size_t Start(uint32_t c) const { return size_t{c} << roomShift; }
        void Reserve(size_t made, bool withIds)
        {
            if (roomShift < 0 || made > size_t{1} << roomShift) {
                roomShift = std::bit_width(std::max<size_t>(made, 64) - 1);
                keys.reset(new uint64_t[kClasses << roomShift]);
                ids.reset(withIds ? new uint8_t[kClasses << roomShift] : nullptr);
            }
        }
    };

    // Sorts the parts of the next column set into classes by `bits` bits of their keys, with the
    // layout of the keys that follows: what is left of the key, and the top's rows' code in the key's
    // last piece when it has room for it, else in one more.
    void UseClasses(int bits)
    {
        classBits_ = bits;
        classes_ = 1U << bits;
        classShift_ = (s_.n - 1) / 2 - (bits >= 4 ? 1 : 0);
        meetBits_ = bits_ - bits;
        keyPieces_ = (meetBits_ + kPieceBits - 1) / kPieceBits;
        const int lowBits = meetBits_ - kPieceBits * (keyPieces_ - 1);
        idPiece_ = lowBits + idBits_ <= kPieceBits ? keyPieces_ - 1 : keyPieces_;
        idShift_ = idPiece_ < keyPieces_ ? lowBits : 0;
    }

    // Turns a block of the words of count bottom parts (the rest zero) into its bit words, in
    // place, and puts the first `bits` of them at `at` of slices (stride words each bit), with
    // outside[at] the bits past the parts.
    static void PutBlock(uint64_t block[64], size_t count, int bits, std::vector<uint64_t>& slices, size_t stride,
                         std::vector<uint64_t>& outside, size_t at)
    {
        outside[at] = count == 64 ? 0 : ~uint64_t{0} << count;
        WordsByBit(block);
        for (int b = 0; b < bits; ++b) {
            slices[static_cast<size_t>(b) * stride + at] = block[b];
        }
    }

    // Counts the classes of tops' keys against the words of bottom keys of `bits` bits, tile by
    // tile: the sum of the fits. A tile's words may be of different classes (wordClass, a word
    // each), so that a class's last few words share a tile with the next class's first. The piece
    // of the tops' rows' codes, when taken is given, is filled for each tile from it (ids words
    // each word).
    uint64_t MeetWords(const std::vector<uint64_t>& slices, size_t words, int bits,
                       const std::vector<uint64_t>& outside, const uint8_t* wordClass, const uint64_t* taken,
                       size_t ids, const uint64_t* const* tops, const size_t* counts)
    {
        PairTile& tile = *tile_;
        uint64_t fitting = 0;
        const auto span = static_cast<size_t>(TileSpan());
        for (size_t from = 0; from < words; from += span) {
            const int count = static_cast<int>(std::min(span, words - from));
            FillTile(tile, slices.data(), words, bits, outside.data(), from, count);
            if (taken != nullptr) {
                // The piece of the rows' code: value v takes its key bits' words (the low idShift_
                // bits) and those of code v >> idShift_; from the top value down, so that the key
                // bits' words are read before code 0 adds to them.
                tile.pieces = std::max(keyPieces_, idPiece_ + 1);
                uint64_t(*piece)[kTileWords] = tile.table[idPiece_];
                const int low = (1 << idShift_) - 1;
                for (int v = (1 << kPieceBits) - 1; v >= 0; --v) {
                    const size_t id = static_cast<size_t>(v >> idShift_);
                    if (id >= ids) {
                        continue;
                    }
                    const uint64_t* bits = idPiece_ < keyPieces_ ? piece[v & low] : nullptr;
                    for (int j = 0; j < count; ++j) {
                        piece[v][j] =
                            (bits != nullptr ? bits[j] : 0) | taken[(from + static_cast<size_t>(j)) * ids + id];
                    }
                }
            }
            // Each class of tops against the words whose class shares no bit with it; the others
            // are taken whole for it.
            for (uint32_t t = 0; t < classes_; ++t) {
                if (counts[t] == 0) {
                    continue;
                }
                bool any = false;
                for (int j = 0; j < count; ++j) {
                    const bool meets = (t & wordClass[from + static_cast<size_t>(j)]) == 0;
                    tile.alsoTaken[j] = meets ? 0 : ~uint64_t{0};
                    any = any || meets;
                }
                if (!any) {
                    continue;
                }
                uint64_t fits[kTileWords] = {};
                CountTile(tile, tops[t], counts[t], fits);
                for (int j = 0; j < count; ++j) {
                    fitting += fits[j];
                }
            }
        }
        return fitting;
    }

    uint64_t Meet(const Batch& batch)
    {
        // The bottoms' words, each class from a fresh word, and for each word and top code the
        // bottom parts that do not weigh eight with it. The classes go in the order of a Gray code,
        // so that two that share a tile differ in one bit: the top classes that may meet one of
        // them are mostly those that may meet both.
        size_t words = 0;
        std::array<size_t, kClasses> wordStart{};
        std::array<size_t, kClasses> wordEnd{};
        for (uint32_t i = 0; i < classes_; ++i) {
            const uint32_t v = i ^ (i >> 1);
            wordStart[v] = words;
            words += (bottom_.counts[v] + 63) / 64;
            wordEnd[v] = words;
        }
        const size_t ids = static_cast<size_t>(batch.tops);
        slices_.resize(static_cast<size_t>(meetBits_) * words);
        outside_.resize(words);
        notWanted_.resize(words * ids);
        const bool together = meetBits_ + ids <= 64;
        const std::array<uint64_t, kMaxCodes> notEightOf = batch.notEight;
        for (uint32_t v = 0; v < classes_; ++v) {
            const size_t end = bottom_.Start(v) + bottom_.counts[v];
            for (size_t w = wordStart[v], k = bottom_.Start(v); w < wordEnd[v]; ++w, k += 64) {
                const size_t count = std::min<size_t>(64, end - k);
                // Bottom part m's key and, above it where there is room, its top codes that do not
                // weigh eight with it: turned into the key bits' words and each top code's bottom
                // parts.
                const uint64_t* keys = bottom_.keys.get() + k;
                const uint8_t* codes = bottom_.ids.get() + k;
                uint64_t block[64];
                uint64_t notEight[64];
                uint64_t* byCode = block + meetBits_;
                if (together) {
                    for (size_t m = 0; m < count; ++m) {
                        block[m] = keys[m] | notEightOf[codes[m]] << meetBits_;
                    }
                    std::fill(block + count, block + 64, 0);
                } else {
                    for (size_t m = 0; m < 64; ++m) {
                        block[m] = m < count ? keys[m] : 0;
                        notEight[m] = m < count ? notEightOf[codes[m]] : 0;
                    }
                    WordsByBit(notEight);
                    byCode = notEight;
                }
                PutBlock(block, count, meetBits_, slices_, words, outside_, w);
                uint64_t* taken = notWanted_.data() + w * ids;
                for (size_t id = 0; id < ids; ++id) {
                    taken[id] = outside_[w] | byCode[id];
                }
            }
        }
        // The tops' keys carry their rows' code as one more piece.
        const uint64_t* tops[kClasses];
        size_t counts[kClasses];
        for (uint32_t t = 0; t < classes_; ++t) {
            tops[t] = top_.keys.get() + top_.Start(t);
            counts[t] = top_.counts[t];
        }
        wordClass_.resize(words);
        for (uint32_t v = 0; v < classes_; ++v) {
            std::fill(wordClass_.begin() + static_cast<ptrdiff_t>(wordStart[v]),
                      wordClass_.begin() + static_cast<ptrdiff_t>(wordEnd[v]), static_cast<uint8_t>(v));
        }
        const uint64_t eights =
            MeetWords(slices_, words, meetBits_, outside_, wordClass_.data(), notWanted_.data(), ids, tops, counts);
        return 8 * eights + Rare(batch);
    }

    // The pairs that weigh less than eight: for each top code that has them, its tops against the
    // bottom parts of each such bottom code, whole keys gathered on words of their own.
    uint64_t Rare(const Batch& batch)
    {
        if (batch.rareTops == 0) {
            return 0;
        }
        uint64_t found = 0;
        for (size_t id = 0; id < batch.rare.size(); ++id) {
            const std::vector<uint64_t>& tops = rareTops_[id];
            for (const auto& [code, weight] : batch.rare[id]) {
                const std::vector<uint64_t>& keys = rareBottoms_[code];
                if (tops.empty() || keys.empty()) {
                    continue;
                }
                const size_t words = (keys.size() + 63) / 64;
                rareSlices_.resize(static_cast<size_t>(bits_) * words);
                rareOutside_.resize(words);
                rareClass_.assign(words, 0);
                for (size_t w = 0; w < words; ++w) {
                    const size_t count = std::min<size_t>(64, keys.size() - 64 * w);
                    uint64_t block[64] = {};
                    std::copy(keys.data() + 64 * w, keys.data() + 64 * w + count, block);
                    PutBlock(block, count, bits_, rareSlices_, words, rareOutside_, w);
                }
                // Whole keys: one class of tops against one of bottoms.
                const uint64_t* all[kClasses] = {tops.data()};
                size_t counts[kClasses] = {tops.size()};
                found += weight *
                    MeetWords(rareSlices_, words, bits_, rareOutside_, rareClass_.data(), nullptr, 0, all, counts);
            }
        }
        return found;
    }

    // The keys of the placements of a set of rules with the open columns `open`, as they are made,
    // into spare; how many there are.
    size_t Make(const Quarters& quarters, const Rules& rules, uint32_t open, const std::vector<int8_t>& id,
                std::vector<uint64_t>& spare)
    {
        // The middle row of an odd n is the bottom part's last: its own rule.
        const uint32_t midAllowed = rules.bottom && s_.midCol != 0 ? rules.allowed[rules.rows - 1] : s_.full;
        uint32_t cols = rules.required;
        for (uint32_t o = open; o != 0; o &= o - 1) {
            cols |= 1U << openCol_[static_cast<size_t>(std::countr_zero(o))];
        }
        size_t made = 0;
        quarters.Fill(cols, midAllowed, id, spare, made, joinSpace_);
        return made;
    }

    // The parts made into spare, by class, into out; the whole keys of those whose code is one of
    // `rare` also into rare[code]. A key's class is its classBits_ bits from classShift_ on; a class
    // of tops and a class of bottoms that meet never share them, so the keys are kept without them.
    void Sort(const std::vector<uint64_t>& spare, size_t made, bool bottom, uint64_t rare,
              std::array<std::vector<uint64_t>, kMaxCodes>& rareKeys, Parts& out)
    {
        out.Reserve(made, bottom);
        rareParts_.resize(made);
        const KeyLayout layout{classShift_, classBits_, kPieceBits * idPiece_ + idShift_};
        size_t rares = 0;
        if (bottom) {
            rares = SortBottoms(spare.data(), made, layout, rare, out.keys.get(), out.ids.get(), out.roomShift,
                                rareParts_.data(), out.counts);
        } else {
            rares = SortTops(spare.data(), made, layout, rare, out.keys.get(), out.roomShift, rareParts_.data(),
                             out.counts);
        }
        for (auto& keys : rareKeys) {
            keys.clear();
        }
        constexpr uint64_t kKey = (uint64_t{1} << kIdShift) - 1;
        for (size_t k = 0; k < rares; ++k) {
            rareKeys[rareParts_[k] >> kIdShift].push_back(rareParts_[k] & kKey);
        }
    }

    const Split& s_;
    const Quarters& topQuarters_;
    const Quarters& bottomQuarters_;
    int bits_;
    int idBits_;  // the bits of the number of a top's rows' code
    // The classes of the column set in hand and the layout of its keys (UseClasses).
    int classBits_ = 0;
    uint32_t classes_ = 1;
    int classShift_ = 0;
    int meetBits_ = 0;  // the bits of a key without its class
    int keyPieces_ = 0;
    int idPiece_ = 0;  // the piece of a top's key that holds its rows' code, from bit idShift_ on
    int idShift_ = 0;
    std::vector<int> openCol_;  // the columns a batch's piece leaves open, in order
    Parts top_;
    Parts bottom_;
    std::vector<uint64_t> spareTop_;  // the keys of a column set's parts as they are made
    std::vector<uint64_t> spareBottom_;
    Quarters::JoinSpace joinSpace_;
    std::vector<uint64_t> notWanted_;  // for each word, the bits each top code does not weigh eight with
    std::vector<uint64_t> outside_;
    std::unique_ptr<PairTile> tile_ = std::make_unique<PairTile>();
    std::vector<uint64_t> slices_;
    std::array<std::vector<uint64_t>, kMaxCodes> rareTops_;
    std::array<std::vector<uint64_t>, kMaxCodes> rareBottoms_;
    std::vector<uint64_t> rareSlices_;
    std::vector<uint64_t> rareOutside_;
    std::vector<uint64_t> rareParts_;  // the parts of the rare codes, as Sort meets them
    std::vector<uint8_t> wordClass_;   // the class of each bottom word
    std::vector<uint8_t> rareClass_;
};

// The counts of a batch from its weighed pairs.
UnitCount Weigh(const Split& s, const Batch& batch)
{
    // The codes' placements are closed under the symmetries. By Burnside's lemma each code's classes
    // number the placements each symmetry keeps, summed over the eight and divided by eight:
    // reflections keep none (two queens mirrored in a diagonal share the other diagonal), the half
    // turn and the two quarter turns keep the symmetric ones. Each code's sum divides by eight.
    uint64_t symmetric = 0;
    for (size_t i = 0; i < batch.codes.size(); ++i) {
        uint64_t halfTurn = 0;
        uint64_t quarterTurn = 0;
        Symmetric(s, Unpack(batch.codes[i], s.lines), halfTurn, quarterTurn);
        symmetric += static_cast<uint64_t>(batch.images[i]) * (halfTurn + 2 * quarterTurn);
    }
    return UnitCount{batch.found, (batch.found + symmetric) / 8};
}

// Boards of up to three rows: one unit, counted whole.
UnitCount SmallBoard(int32_t n)
{
    return n == 1 ? UnitCount{1, 1} : UnitCount{0, 0};
}

// The placements of both sides of both parts (counted up to n = 21, about three times more for
// each n beyond).
uint64_t SideBytes(int n)
{
    static const double counted[22] = {0,      0,       0,       0,        20,       41,       72,    179,
                                       348,    919,     1848,    5175,     10540,    32175,    67480, 221453,
                                       475876, 1667201, 3661768, 13500809, 30141476, 117616833};
    const double placements = n <= 21 ? counted[n] : counted[21] * std::pow(3.0, n - 21);
    return static_cast<uint64_t>(placements * Quarters::kBytesEach);
}

// The most memory one counting thread needs: the parts of one column set of the top part and of
// the bottom part and the spare table they are made in, and the bit words of the bottom parts.
uint64_t ThreadBytes(const Split& s)
{
    // A column set holds up to about three times its share of a part's placements (seen up to
    // n = 19); the spare table grows by doubling.
    const double sets = std::exp(std::lgamma(s.n + 1.0) - std::lgamma(s.top + 1.0) - std::lgamma(s.bottom + 1.0));
    const double parts = 3 * std::max(PartPlacements(s.n, s.top), PartPlacements(s.n, s.bottom)) / sets;
    return static_cast<uint64_t>(4 * parts * (2 * sizeof(uint64_t) + 1)) + (uint64_t{2} << 20);
}

}  // namespace

CountScheme DescribePairCount(int32_t n)
{
    CountScheme scheme;
    scheme.id = "signature-2";
    if (n <= 3) {
        scheme.units = 1;
        scheme.work = {1};
        return scheme;
    }
    const Split s = MakeSplit(n);
    const std::vector<Unit> units = Units(s);
    const std::vector<Batch> batches = Batches(s, units, UnitWork(s, units));
    scheme.units = batches.size();
    for (const Batch& b : batches) {
        scheme.work.push_back(b.work);
    }
    // Up to sixteen counting threads, each with its tables.
    scheme.peakBytes = SideBytes(n) + 16 * ThreadBytes(s) + units.size() * (sizeof(Unit) + 2 * sizeof(uint64_t));
    return scheme;
}

QueenCount CountByPairs(const CountJob& job)
{
    const int32_t n = job.n;
    std::vector<Batch> all;
    Split split;
    if (n <= 3) {
        all.emplace_back();
        all.back().work = 1;
    } else {
        split = MakeSplit(n);
        const std::vector<Unit> units = Units(split);
        all = Batches(split, units, UnitWork(split, units));
    }
    // The wanted batches taken from both ends of their order by work: the smallest first, so that
    // units are done (and kept by a journal) soon after the start, then the largest, and so on, so
    // that the last ones are of middle size and the threads end about together.
    std::vector<size_t> order;
    uint64_t total = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!job.wanted || job.wanted(i)) {
            order.push_back(i);
            total += all[i].work;
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return all[a].work < all[b].work; });
    std::vector<size_t> sorted;
    sorted.reserve(order.size());
    for (size_t lo = 0, hi = order.size(); lo < hi;) {
        sorted.push_back(order[lo++]);
        if (lo < hi) {
            sorted.push_back(order[--hi]);
        }
    }
    order = std::move(sorted);
    if (job.progress != nullptr) {
        job.progress->total = total;
        job.progress->done = 0;
    }
    // The pieces of all batches are the work the threads take, a batch's pieces one after another.
    const uint32_t pieces = 1U << split.pieceCols.size();
    for (const size_t i : order) {
        all[i].left = pieces;
    }
    const size_t items = order.size() * pieces;
    // Each side's placements of the top part and of the bottom part, shared by the threads.
    std::optional<Quarters> quarters[2];
    if (n > 3 && !order.empty()) {
        // A part of the count has few batches, which leave many columns to the other half alone.
        uint32_t unused[2] = {split.full, split.full};
        for (const size_t i : order) {
            for (uint32_t piece = 0; piece < pieces; ++piece) {
                for (int bottom = 0; bottom < 2; ++bottom) {
                    unused[bottom] &= ~MakeRules(split, all[i].cols, piece, bottom != 0).allowed[0];
                }
            }
        }
        quarters[0].emplace(split, false, unused[0]);
        quarters[1].emplace(split, true, unused[1]);
        Quarters::Make(*quarters[0], *quarters[1], job.threads);
    }
    // Each thread's own counter and sums; the thread that counts a batch's last piece reports it.
    const size_t threads = static_cast<size_t>(TaskThreads(items, job.threads));
    std::vector<std::optional<BatchCounter>> counters(threads);
    std::vector<QueenCount> sums(threads);
    std::mutex finishing;
    const int used = RunTasks(items, job.threads, [&](size_t k, int worker) {
        const size_t i = order[k / pieces];
        Batch& batch = all[i];
        uint64_t found = 0;
        if (n > 3) {
            std::optional<BatchCounter>& counter = counters[static_cast<size_t>(worker)];
            if (!counter) {
                counter.emplace(split, *quarters[0], *quarters[1]);
            }
            found = counter->Count(batch, static_cast<uint32_t>(k % pieces));
        }
        {
            std::lock_guard<std::mutex> lock(finishing);
            batch.found += found;
            if (--batch.left != 0) {
                return;
            }
        }
        const UnitCount one = n <= 3 ? SmallBoard(n) : Weigh(split, batch);
        QueenCount& sum = sums[static_cast<size_t>(worker)];
        sum.all += one.all;
        sum.essentiallyDifferent += one.essentiallyDifferent;
        std::lock_guard<std::mutex> lock(finishing);
        if (job.finished) {
            job.finished(i, one);
        }
        if (job.progress != nullptr) {
            job.progress->done += batch.work;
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
