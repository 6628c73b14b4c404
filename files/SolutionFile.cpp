// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SolutionFile.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "SeqInput.h"

namespace {
// The digits of a record number: queen numbers are positive and below 2^31.
constexpr std::size_t kNumberRoom = 10;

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
    : SolutionText(FerzX, FerzY, 1, count)
{ }

SolutionText::SolutionText(const QueenArray& FerzX, const QueenArray& FerzY, int64_t first, int64_t last)
    : x_(FerzX.data()), y_(FerzY.data()), next_(std::max<int64_t>(first, 1)),
      last_(std::min(last, static_cast<int64_t>(std::min(FerzX.size(), FerzY.size())) - 1))
{ }

std::size_t SolutionText::Compose(char* buffer, std::size_t size)
{
    char* p = buffer;
    if (size < kRecordMax || next_ > last_) {
        return 0;
    }
    // Every record is checked against the room a longest one needs, so none is ever cut.
    char* const lastStart = buffer + (size - kRecordMax);
    // The record number's digits, counted up in place from one record to the next; a row equal
    // to the record number (as every row of the chain construction is) is copied from them.
    char number[16] = {};
    auto length =
        static_cast<std::size_t>(std::to_chars(number, number + 10, static_cast<uint32_t>(next_)).ptr - number);
    for (; next_ <= last_ && p <= lastStart; ++next_) {
        // A fixed-size copy is a plain store; the bytes past the number are overwritten next.
        std::memcpy(p, number, kNumberRoom);
        p += length;
        *p++ = ',';
        p = std::to_chars(p, p + 11, x_[next_]).ptr;
        *p++ = ',';
        if (y_[next_] == next_) {
            std::memcpy(p, number, kNumberRoom);
            p += length;
        } else {
            p = std::to_chars(p, p + 11, y_[next_]).ptr;
        }
        *p++ = '\r';
        *p++ = '\n';
        std::size_t d = length;
        while (d > 0 && number[d - 1] == '9') {
            number[--d] = '0';
        }
        if (d > 0) {
            ++number[d - 1];
        } else {
            std::memmove(number + 1, number, length++);
            number[0] = '1';
        }
    }
    return static_cast<std::size_t>(p - buffer);
}

namespace {

// Records a piece: about a megabyte of text, few enough hand-overs between the threads.
constexpr int64_t kPieceRecords = int64_t{1} << 15;
constexpr std::size_t kPieceBytes = std::size_t(kPieceRecords) * SolutionText::kRecordMax;

// A piece buffer's state: empty, closed (the writing has ended), or full with that many bytes.
constexpr int64_t kEmpty = -1;
constexpr int64_t kClosed = -2;

struct PieceBuffer {
    std::atomic<int64_t> state{kEmpty};
    std::unique_ptr<char[]> text{new char[kPieceBytes]};
};

}  // namespace

bool ComposeSolution(const QueenArray& FerzX, const QueenArray& FerzY, int64_t count, int threads,
                     const std::function<bool(const char*, std::size_t)>& write)
{
    const int64_t last = std::min(count, static_cast<int64_t>(std::min(FerzX.size(), FerzY.size())) - 1);
    const int64_t pieces = last > 0 ? (last + kPieceRecords - 1) / kPieceRecords : 0;
    const auto alone = [&] {
        std::vector<char> buffer(kPieceBytes);
        SolutionText text(FerzX, FerzY, count);
        while (const std::size_t size = text.Compose(buffer.data(), buffer.size())) {
            if (!write(buffer.data(), size)) {
                return false;
            }
        }
        return true;
    };
    if (threads <= 1 || pieces <= 1) {
        return alone();
    }
    const auto workers = static_cast<int>(std::min<int64_t>(threads, pieces));
    // Piece p goes to thread p mod workers, into its buffer (p div workers) mod 2.
    std::vector<PieceBuffer> buffers(static_cast<std::size_t>(2 * workers));
    const auto bufferOf = [&buffers, workers](int64_t piece) -> PieceBuffer& {
        return buffers[static_cast<std::size_t>(2 * (piece % workers) + (piece / workers) % 2)];
    };
    const auto close = [&buffers] {
        for (PieceBuffer& buffer : buffers) {
            buffer.state.store(kClosed, std::memory_order_release);
            buffer.state.notify_all();
        }
    };
    std::vector<std::thread> composers;
    composers.reserve(static_cast<std::size_t>(workers));
    const auto compose = [&](int k) {
        for (int64_t piece = k; piece < pieces; piece += workers) {
            PieceBuffer& buffer = bufferOf(piece);
            int64_t state = buffer.state.load(std::memory_order_acquire);
            while (state >= 0) {
                buffer.state.wait(state, std::memory_order_acquire);
                state = buffer.state.load(std::memory_order_acquire);
            }
            if (state == kClosed) {
                return;
            }
            SolutionText text(FerzX, FerzY, piece * kPieceRecords + 1, std::min(last, (piece + 1) * kPieceRecords));
            const auto size = static_cast<int64_t>(text.Compose(buffer.text.get(), kPieceBytes));
            // Closed meanwhile: the writing has ended.
            int64_t expected = kEmpty;
            if (!buffer.state.compare_exchange_strong(expected, size, std::memory_order_release)) {
                return;
            }
            buffer.state.notify_all();
        }
    };
    try {
        for (int k = 0; k < workers; ++k) {
            composers.emplace_back(compose, k);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: nothing is written yet, so the calling thread composes alone.
        close();
        for (std::thread& composer : composers) {
            composer.join();
        }
        return alone();
    }
    bool written = true;
    for (int64_t piece = 0; piece < pieces && written; ++piece) {
        PieceBuffer& buffer = bufferOf(piece);
        int64_t state = buffer.state.load(std::memory_order_acquire);
        while (state == kEmpty) {
            buffer.state.wait(kEmpty, std::memory_order_acquire);
            state = buffer.state.load(std::memory_order_acquire);
        }
        written = write(buffer.text.get(), static_cast<std::size_t>(state));
        buffer.state.store(kEmpty, std::memory_order_release);
        buffer.state.notify_all();
    }
    if (!written) {
        close();
    }
    for (std::thread& composer : composers) {
        composer.join();
    }
    return written;
}
