// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlacementCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "EightDigits.h"

using eight_digits::LeadingDigits;
using eight_digits::Load;
using eight_digits::NonDigitBytes;
using eight_digits::Value;

namespace {

constexpr size_t kBufferBytes = size_t{4} << 20;
// No record is longer ("-2147483648" three times, two commas); a longer line is cut here and
// reported without being read to its end.
constexpr size_t kLongestLine = 64;
constexpr size_t kSlack = 64;

// A set of bits that grows, zero-filled, as larger indexes come.
class Bits {
public:
    Bits() = default;
    Bits(const Bits&) = delete;
    Bits& operator=(const Bits&) = delete;
    ~Bits() { std::free(words_); }

    // Makes indexes 0..last usable.
    void Grow(uint64_t last)
    {
        const size_t need = static_cast<size_t>(last / 64 + 1);
        if (need <= count_) {
            return;
        }
        auto* grown = static_cast<uint64_t*>(std::realloc(words_, need * sizeof(uint64_t)));
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        std::memset(grown + count_, 0, (need - count_) * sizeof(uint64_t));
        words_ = grown;
        count_ = need;
    }
    void Clear()
    {
        if (count_ != 0) {
            std::memset(words_, 0, count_ * sizeof(uint64_t));
        }
    }
    // Sets bit i; true when it was set already.
    bool TestSet(uint64_t i)
    {
        uint64_t& w = words_[i / 64];
        const uint64_t bit = uint64_t{1} << (i % 64);
        const bool was = (w & bit) != 0;
        w |= bit;
        return was;
    }
    // The first clear index in from..to, or to + 1 when there is none.
    uint64_t NextClear(uint64_t from, uint64_t to) const
    {
        for (uint64_t i = from; i <= to;) {
            const uint64_t w = ~words_[i / 64] >> (i % 64);
            if (w != 0) {
                return std::min<uint64_t>(i + static_cast<uint64_t>(std::countr_zero(w)), to + 1);
            }
            i = (i / 64 + 1) * 64;
        }
        return to + 1;
    }
    // The first set index in from..to, or to + 1 when there is none.
    uint64_t NextSet(uint64_t from, uint64_t to) const
    {
        for (uint64_t i = from; i <= to && i / 64 < count_;) {
            const uint64_t w = words_[i / 64] >> (i % 64);
            if (w != 0) {
                return std::min<uint64_t>(i + static_cast<uint64_t>(std::countr_zero(w)), to + 1);
            }
            i = (i / 64 + 1) * 64;
        }
        return to + 1;
    }

private:
    uint64_t* words_ = nullptr;
    size_t count_ = 0;
};

// Column - row, from 1 - n to n - 1, folded onto 0..2n - 2 so that the set grows at one end only.
uint64_t Fold(int64_t difference)
{
    return difference >= 0 ? static_cast<uint64_t>(difference) * 2 : static_cast<uint64_t>(-difference) * 2 - 1;
}

struct ReadEnd {
    bool complete = true;  // the whole input was read as records (or the sink asked to stop)
    uint32_t lines = 0;    // records read
    uint32_t badLine = 0;
    std::string reason;
};

enum class Field { Number, NotNumber, Beyond };

// Bit i set when byte i of the 32 from p is no decimal digit.
inline uint32_t NonDigits32(const char* p)
{
    uint32_t marks = 0;
    for (int k = 0; k < 4; ++k) {
        const uint64_t top = NonDigitBytes(Load(p + 8 * k));
        marks |= static_cast<uint32_t>(((top >> 7) * 0x0102040810204080) >> 56) << (8 * k);
    }
    return marks;
}

// A field at p: an optional "-" and at least one digit, within the signed 32-bit range. The digits
// are taken eight at a time; the buffer has room after the data for those looks ahead. The rare
// forms (a sign, leading zeros, more than eight digits) take branches of their own, so that the
// common one keeps the next field's address a short chain of operations away.
inline Field ParseField(const char*& p, int64_t& value)
{
    const char* q = p;
    bool negative = false;
    if (*q == '-') [[unlikely]] {
        negative = true;
        ++q;
    }
    uint64_t w = Load(q);
    int count = LeadingDigits(w);
    if ((w & 0xFF) == 0 && count > 1) [[unlikely]] {
        while (q[0] == '0' && static_cast<unsigned char>(q[1] - '0') < 10) {
            ++q;
        }
        w = Load(q);
        count = LeadingDigits(w);
    }
    if (count == 0) [[unlikely]] {
        return Field::NotNumber;
    }
    uint64_t v = Value(w, count);
    q += count;
    if (count == 8) [[unlikely]] {
        w = Load(q);
        count = LeadingDigits(w);
        if (count > 2) {
            return Field::Beyond;
        }
        if (count > 0) {
            v = v * (count == 1 ? 10 : 100) + Value(w, count);
            q += count;
        }
    }
    if (v > uint64_t{2147483647} + negative) [[unlikely]] {
        return Field::Beyond;
    }
    value = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    p = q;
    return Field::Number;
}

inline bool LineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// One line at p read as a record "i,column,row": Number with p at its line end, or why it is none.
inline Field ParseRecord(const char*& p, int64_t& number, int64_t& column, int64_t& row)
{
    // The common record, three fields of one to eight digits: one look at 32 bytes finds its
    // separators, and the fields are read apart from each other.
    uint32_t marks = NonDigits32(p) | 0x80000000U;
    const int a = std::countr_zero(marks);
    marks &= marks - 1;
    const int b = std::countr_zero(marks | 0x80000000U);
    marks &= marks - 1;
    const int c = std::countr_zero(marks | 0x80000000U);
    if (a >= 1 && a <= 8 && b - a >= 2 && b - a <= 9 && c - b >= 2 && c - b <= 9 && p[a] == ',' && p[b] == ',' &&
        LineEnd(p[c])) [[likely]] {
        number = static_cast<int64_t>(Value(Load(p), a));
        column = static_cast<int64_t>(Value(Load(p + a + 1), b - a - 1));
        row = static_cast<int64_t>(Value(Load(p + b + 1), c - b - 1));
        p += c;
        return Field::Number;
    }
    Field f = ParseField(p, number);
    if (f == Field::Number) {
        f = *p++ == ',' ? ParseField(p, column) : Field::NotNumber;
    }
    if (f == Field::Number) {
        f = *p++ == ',' ? ParseField(p, row) : Field::NotNumber;
    }
    if (f == Field::Number && !LineEnd(*p)) {
        f = Field::NotNumber;
    }
    return f;
}

// The bytes of one read from fd after the carry at the front of data, and the records among them.
struct Chunk {
    bool last = false;  // the input has ended
    size_t start = 0;   // the first byte of the records
    size_t stop = 0;    // one past the last line end: the records to take now
    size_t length = 0;  // all bytes at hand, the carry included
};

// Reads the next bytes behind the carry. The records run up to the last line end; what follows
// waits for more bytes, unless the input has ended, when a last line without its end gets one.
// An LF first in the chunk belongs to a CR that ended the one before (skipLf). When the records
// take every byte a '\0' follows them, so that a look past the last line end meets no digit. False,
// with errno set, when the read fails.
bool ReadChunk(int fd, char* const data, size_t carry, bool skipLf, Chunk& chunk)
{
    ssize_t got = 0;
    do {
        got = ::read(fd, data + carry, kBufferBytes - carry);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return false;
    }
    chunk.last = got == 0;
    chunk.length = carry + static_cast<size_t>(got);
    chunk.start = skipLf && chunk.length > 0 && data[0] == '\n' ? 1 : 0;
    chunk.stop = chunk.length;
    if (chunk.last) {
        if (chunk.length > chunk.start && !LineEnd(data[chunk.length - 1])) {
            data[chunk.length++] = '\n';
        }
        chunk.stop = chunk.length;
    } else {
        while (chunk.stop > chunk.start && !LineEnd(data[chunk.stop - 1])) {
            --chunk.stop;
        }
    }
    if (chunk.stop == chunk.length) {
        data[chunk.stop] = '\0';
    }
    return true;
}

// Reads fd to its end through data (kBufferBytes + kSlack bytes), giving each record to
// sink.Queen(line, column, row), which returns false to stop the reading early. Stops at the first
// line that is not the record its number asks for.
template <typename Sink>
ReadEnd ReadRecords(int fd, char* const data, Sink& sink)
{
    ReadEnd end;
    size_t carry = 0;     // an unfinished line moved to the front
    bool skipLf = false;  // the last chunk ended with CR: an LF first in this one belongs to it
    uint32_t line = 0;
    auto bad = [&](uint32_t at, std::string reason) {
        end.complete = false;
        end.badLine = at;
        end.reason = std::move(reason);
        return end;
    };
    for (;;) {
        Chunk chunk;
        if (!ReadChunk(fd, data, carry, skipLf, chunk)) {
            return bad(line + 1, std::string("reading failed: ") + std::strerror(errno));
        }
        skipLf = false;
        const char* p = data + chunk.start;
        const char* const limit = data + chunk.stop;
        while (p < limit) {
            ++line;
            int64_t number = 0;
            int64_t column = 0;
            int64_t row = 0;
            const Field f = ParseRecord(p, number, column, row);
            if (f == Field::Beyond) {
                return bad(line, "a number beyond the 32-bit range");
            }
            if (f == Field::NotNumber) {
                return bad(line, "not a record \"i,column,row\"");
            }
            if (number != line) {
                return bad(line, "record number " + std::to_string(number) + ", expected " + std::to_string(line));
            }
            end.lines = line;
            if (!sink.Queen(line, static_cast<int32_t>(column), static_cast<int32_t>(row))) {
                return end;
            }
            if (p[0] == '\r' && p[1] == '\n') {
                ++p;
            }
            ++p;
        }
        if (chunk.last) {
            return end;
        }
        carry = chunk.length - chunk.stop;
        if (carry > kLongestLine) {
            return bad(line + 1, "not a record \"i,column,row\"");
        }
        skipLf = carry == 0 && chunk.stop > chunk.start && data[chunk.stop - 1] == '\r';
        std::memmove(data, data + chunk.stop, carry);
    }
}

// The bit sets of one reading and the faults found in it.
class Marks {
public:
    // known: the number of queens when it is known before the reading, 0 when not.
    explicit Marks(uint32_t known) { Reset(known); }

    void Reset(uint32_t known)
    {
        known_ = known;
        capacity_ = 0;
        pending_.clear();
        faults_.clear();
        faultCount_ = 0;
        finishing_ = false;
        cols_.Clear();
        rows_.Clear();
        sums_.Clear();
        diffs_.Clear();
        if (known != 0) {
            Grow(known);
        }
    }

    bool Queen(uint32_t line, int32_t x, int32_t y)
    {
        const int64_t top = std::max<int64_t>(x, y);
        if (top > capacity_) {
            if (known_ != 0) {
                Place(line, x, y, known_);
            } else if (top <= Plausible(line)) {
                Grow(top);
                Place(line, x, y, capacity_);
            } else {
                pending_.push_back({line, x, y});
            }
        } else {
            Place(line, x, y, known_ != 0 ? known_ : capacity_);
        }
        // A reading that knows n keeps only the first faults, in line order.
        return known_ == 0 || faultCount_ < kCheckMaxFaults;
    }

    // The end of a reading that did not know n: places the queens kept aside and the ones placed
    // beyond n before n was known.
    void Finish(uint32_t n)
    {
        finishing_ = true;
        faults_.resize(std::min(faults_.size(), kCheckMaxFaults));
        Grow(n);
        for (const Pending& q : pending_) {
            Place(q.line, q.x, q.y, n);
        }
        const auto top = static_cast<uint64_t>(capacity_);
        for (uint64_t c = cols_.NextSet(uint64_t{n} + 1, top); c <= top; c = cols_.NextSet(c + 1, top)) {
            Fault({FaultKind::ColumnOutside, 0, 0, static_cast<int64_t>(c)});
        }
        for (uint64_t r = rows_.NextSet(uint64_t{n} + 1, top); r <= top; r = rows_.NextSet(r + 1, top)) {
            Fault({FaultKind::RowOutside, 0, 0, static_cast<int64_t>(r)});
        }
    }

    // Columns and rows of 1..n without a queen, after the faults found so far, up to the limit.
    void Empty(uint32_t n)
    {
        for (uint64_t c = cols_.NextClear(1, n); c <= n && faults_.size() < kCheckMaxFaults;
             c = cols_.NextClear(c + 1, n)) {
            faults_.push_back({FaultKind::EmptyColumn, 0, 0, static_cast<int64_t>(c)});
        }
        for (uint64_t r = rows_.NextClear(1, n); r <= n && faults_.size() < kCheckMaxFaults;
             r = rows_.NextClear(r + 1, n)) {
            faults_.push_back({FaultKind::EmptyRow, 0, 0, static_cast<int64_t>(r)});
        }
    }

    bool Faulty() const { return faultCount_ != 0; }
    std::vector<CheckFault>& Faults() { return faults_; }

private:
    struct Pending {
        uint32_t line;
        int32_t x;
        int32_t y;
    };

    // The largest coordinate taken into the bit sets at once: n is at least the records read, and a
    // placement rarely puts a queen far beyond that. Larger ones wait for the end, and there are
    // fewer of them than 1/64 of n in any placement, so they add less than a byte a queen.
    static int64_t Plausible(uint32_t line) { return int64_t{64} * line + 65536; }

    void Grow(int64_t top)
    {
        if (top <= capacity_) {
            return;
        }
        int64_t capacity = std::max<int64_t>(top, capacity_ + capacity_ / 2);
        capacity = (capacity + 63) / 64 * 64;
        cols_.Grow(static_cast<uint64_t>(capacity));
        rows_.Grow(static_cast<uint64_t>(capacity));
        sums_.Grow(static_cast<uint64_t>(capacity) * 2);
        diffs_.Grow(static_cast<uint64_t>(capacity) * 2);
        capacity_ = capacity;
    }

    // Marks a queen whose coordinates above `top` are outside the board.
    void Place(uint32_t line, int32_t x, int32_t y, int64_t top)
    {
        const auto ux = static_cast<uint64_t>(static_cast<int64_t>(x));
        const auto uy = static_cast<uint64_t>(static_cast<int64_t>(y));
        const bool xIn = ux - 1 < static_cast<uint64_t>(top);
        const bool yIn = uy - 1 < static_cast<uint64_t>(top);
        if (xIn && yIn) [[likely]] {
            // The four bits at once; the faults are sorted out only when one of them was set.
            const bool column = cols_.TestSet(ux);
            const bool row = rows_.TestSet(uy);
            const bool sum = sums_.TestSet(ux + uy);
            const bool diff = diffs_.TestSet(Fold(int64_t{x} - y));
            if ((column | row | sum | diff) == 0) [[likely]] {
                return;
            }
            if (column) {
                Fault({FaultKind::SameColumn, line, 0, x});
            }
            if (row) {
                Fault({FaultKind::SameRow, line, 0, y});
            }
            if (sum) {
                Fault({FaultKind::SameDiagonalSum, line, 0, int64_t{x} + y});
            }
            if (diff) {
                Fault({FaultKind::SameDiagonalDiff, line, 0, int64_t{x} - y});
            }
            return;
        }
        if (!xIn) {
            Fault({FaultKind::ColumnOutside, line, 0, x});
        }
        if (!yIn) {
            Fault({FaultKind::RowOutside, line, 0, y});
        }
        if (xIn && cols_.TestSet(ux)) {
            Fault({FaultKind::SameColumn, line, 0, x});
        }
        if (yIn && rows_.TestSet(uy)) {
            Fault({FaultKind::SameRow, line, 0, y});
        }
    }

    // Keeps the first faults found while reading (they come in line order) and the first ones
    // found at the end of a reading that did not know n; the two are sorted together later.
    void Fault(const CheckFault& fault)
    {
        if (faults_.size() < (finishing_ ? 2 : 1) * kCheckMaxFaults) {
            faults_.push_back(fault);
        }
        ++faultCount_;
    }

    uint32_t known_ = 0;
    int64_t capacity_ = 0;  // coordinates 1..capacity_ have their bits
    Bits cols_;
    Bits rows_;
    Bits sums_;
    Bits diffs_;
    std::vector<Pending> pending_;
    std::vector<CheckFault> faults_;
    size_t faultCount_ = 0;
    bool finishing_ = false;
};

// Finds for each fault between two queens the first earlier queen on the same line.
class Partners {
public:
    Partners(std::vector<CheckFault>& faults, uint32_t n) : faults_(faults), n_(n)
    {
        for (const CheckFault& f : faults_) {
            if (NeedsPartner(f)) {
                last_ = std::max(last_, f.line);
            }
        }
    }
    bool Needed() const { return last_ != 0; }

    bool Queen(uint32_t line, int32_t x, int32_t y)
    {
        const bool xIn = x >= 1 && static_cast<uint32_t>(x) <= n_;
        const bool yIn = y >= 1 && static_cast<uint32_t>(y) <= n_;
        for (CheckFault& f : faults_) {
            if (!NeedsPartner(f) || line >= f.line) {
                continue;
            }
            bool same = false;
            switch (f.kind) {
            case FaultKind::SameColumn:
                same = x == f.value;
                break;
            case FaultKind::SameRow:
                same = y == f.value;
                break;
            case FaultKind::SameDiagonalSum:
                same = xIn && yIn && int64_t{x} + y == f.value;
                break;
            case FaultKind::SameDiagonalDiff:
                same = xIn && yIn && int64_t{x} - y == f.value;
                break;
            default:
                break;
            }
            if (same) {
                f.other = line;
            }
        }
        return line < last_;
    }

private:
    static bool NeedsPartner(const CheckFault& f)
    {
        return f.other == 0 && f.line != 0 &&
            (f.kind == FaultKind::SameColumn || f.kind == FaultKind::SameRow || f.kind == FaultKind::SameDiagonalSum ||
             f.kind == FaultKind::SameDiagonalDiff);
    }

    std::vector<CheckFault>& faults_;
    uint32_t n_;
    uint32_t last_ = 0;
};

CheckResult NotASolutionFile(const ReadEnd& end)
{
    CheckResult result;
    result.outcome = CheckOutcome::NotSolutionFile;
    result.n = end.lines;
    result.badLine = end.badLine;
    result.reason = end.reason;
    return result;
}

void SortFaults(std::vector<CheckFault>& faults)
{
    std::stable_sort(faults.begin(), faults.end(), [](const CheckFault& a, const CheckFault& b) {
        const uint32_t la = a.line == 0 ? UINT32_MAX : a.line;
        const uint32_t lb = b.line == 0 ? UINT32_MAX : b.line;
        return la < lb;
    });
    if (faults.size() > kCheckMaxFaults) {
        faults.resize(kCheckMaxFaults);
    }
}

}  // namespace

CheckResult CheckPlacement(int fd)
{
    struct stat st { };
    const off_t start = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::lseek(fd, 0, SEEK_CUR) : off_t{-1};

    // One buffer for every reading. Spare bytes after the data: the line end the last line may lack,
    // a stop byte for the look past a CR, and the look ahead of the digit reader.
    const std::unique_ptr<char[]> buffer(new char[kBufferBytes + kSlack]());
    Marks marks(0);
    ReadEnd end = ReadRecords(fd, buffer.get(), marks);
    if (!end.complete) {
        return NotASolutionFile(end);
    }
    CheckResult result;
    result.n = end.lines;
    if (end.lines == 0) {
        result.outcome = CheckOutcome::NotPlacement;
        result.faults.push_back({FaultKind::NoQueens, 0, 0, 0});
        return result;
    }
    marks.Finish(end.lines);
    if (!marks.Faulty()) {
        result.outcome = CheckOutcome::Valid;
        return result;
    }
    result.outcome = CheckOutcome::NotPlacement;
    if (start < 0 || ::lseek(fd, start, SEEK_SET) != start) {
        // Input that cannot be read again (a pipe): the faults of the one reading, without the first
        // queen of each pair.
        SortFaults(marks.Faults());
        marks.Empty(end.lines);
        result.faults = std::move(marks.Faults());
        return result;
    }
    // Read again knowing n: the faults come in line order, and the first ten are all that is kept.
    marks.Reset(end.lines);
    const ReadEnd again = ReadRecords(fd, buffer.get(), marks);
    if (!again.complete) {
        return NotASolutionFile(again);
    }
    std::vector<CheckFault>& faults = marks.Faults();
    SortFaults(faults);
    if (again.lines == end.lines && faults.size() < kCheckMaxFaults) {
        marks.Empty(end.lines);
    }
    Partners partners(faults, end.lines);
    if (partners.Needed() && ::lseek(fd, start, SEEK_SET) == start) {
        const ReadEnd third = ReadRecords(fd, buffer.get(), partners);
        if (!third.complete) {
            return NotASolutionFile(third);
        }
    }
    result.faults = std::move(faults);
    return result;
}

std::string FaultText(const CheckFault& fault, uint32_t n)
{
    const std::string line = "line " + std::to_string(fault.line) + ": ";
    const std::string value = std::to_string(fault.value);
    const std::string board = " outside 1.." + std::to_string(n);
    auto pair = [&](const char* where) {
        if (fault.other != 0) {
            return line + "queens " + std::to_string(fault.other) + " and " + std::to_string(fault.line) + " " + where;
        }
        return line + "queen " + std::to_string(fault.line) + " " + where + " with another queen";
    };
    switch (fault.kind) {
    case FaultKind::ColumnOutside:
        return fault.line != 0 ? line + "column " + value + board : "a queen in column " + value + "," + board;
    case FaultKind::RowOutside:
        return fault.line != 0 ? line + "row " + value + board : "a queen in row " + value + "," + board;
    case FaultKind::SameColumn:
        return pair("in one column");
    case FaultKind::SameRow:
        return pair("in one row");
    case FaultKind::SameDiagonalSum:
    case FaultKind::SameDiagonalDiff:
        return pair("on one diagonal");
    case FaultKind::EmptyColumn:
        return "column " + value + " has no queen";
    case FaultKind::EmptyRow:
        return "row " + value + " has no queen";
    case FaultKind::NoQueens:
        break;
    }
    return "the file holds no queens";
}
