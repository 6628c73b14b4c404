// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SolutionFile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <new>

#include "SeqInput.h"

namespace {
// How many records pass between two calls of keepLoading: few enough that the window keeps
// answering while a file is read, enough that the calls cost next to nothing.
constexpr int32_t kRecordsPerCheck = 4096;

// The most records that `bytes` bytes can hold: record k takes at least the digits of k, and
// every record but the last one delimiter after each of its three fields.
std::size_t MostRecords(uint64_t bytes)
{
    const uint64_t limit = uint64_t(std::numeric_limits<int32_t>::max());
    uint64_t left = bytes + 3;  // the last record's delimiters may be missing
    uint64_t records = 0;
    uint64_t count = 9;  // numbers of this many digits
    for (uint64_t digits = 1; records < limit; ++digits, count *= 10) {
        const uint64_t each = digits + 3;
        if (left / each < count)
            return std::size_t(std::min(limit, records + left / each));
        left -= count * each;
        records += count;
    }
    return std::size_t(limit);
}

// The arrays' storage taken at once for the most records the input can hold. Pages that are never
// written cost no memory, so a long file is read without the copies of growing arrays and with
// no more memory than its queens need. Where so much cannot be had, the arrays grow as they go.
void ReserveFor(const SeqInput& in, QueenArray& FerzX, QueenArray& FerzY)
{
    const std::size_t elements = MostRecords(in.Size()) + 1;
    try {
        FerzX.reserve(elements);
        FerzY.reserve(elements);
    } catch (const std::bad_alloc&) {
    }
}
}  // namespace

int ReadSolution(SeqInput& in, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY,
                 const std::function<bool()>& keepLoading)
{
    KolFerzej = 0;
    FerzX = QueenArray();
    FerzY = QueenArray();
    int32_t r = 0;
    try {
        ReserveFor(in, FerzX, FerzY);
        while (!in.Eof()) {
            in.InputInt32(r);
            // No record number can follow the largest count; the sum below must not wrap.
            if (KolFerzej == std::numeric_limits<int32_t>::max())
                return kOutOfSequence;
            ++KolFerzej;
            if (KolFerzej != r)
                return kOutOfSequence;
            const auto k = std::size_t(KolFerzej);
            // Fresh zeroed storage: a field that cannot be read leaves its element at 0.
            FerzX.resize(k + 1);
            FerzY.resize(k + 1);
            in.InputInt32(FerzX[k]);
            in.InputInt32(FerzY[k]);
            if (KolFerzej % kRecordsPerCheck == 0 && keepLoading && !keepLoading())
                return kLoadAbandoned;
        }
    } catch (const std::bad_alloc&) {
        return seqfile::kOutOfMemory;
    }
    // Also a load shorter than one check ends as the window wants.
    if (keepLoading && !keepLoading())
        return kLoadAbandoned;
    return seqfile::kOk;
}

SolutionText::SolutionText(const QueenArray& FerzX, const QueenArray& FerzY, int64_t count)
    : x_(FerzX.data()), y_(FerzY.data()),
      last_(std::min(count, static_cast<int64_t>(std::min(FerzX.size(), FerzY.size())) - 1))
{ }

std::size_t SolutionText::Compose(char* buffer, std::size_t size)
{
    char* p = buffer;
    if (size < kRecordMax) {
        return 0;
    }
    // Every record is checked against the room a longest one needs, so none is ever cut.
    char* const lastStart = buffer + (size - kRecordMax);
    for (; next_ <= last_ && p <= lastStart; ++next_) {
        // Queen numbers are positive and below 2^31: the unsigned form is the quicker one.
        p = std::to_chars(p, p + 10, static_cast<uint32_t>(next_)).ptr;
        *p++ = ',';
        p = std::to_chars(p, p + 11, x_[next_]).ptr;
        *p++ = ',';
        p = std::to_chars(p, p + 11, y_[next_]).ptr;
        *p++ = '\r';
        *p++ = '\n';
    }
    return static_cast<std::size_t>(p - buffer);
}
