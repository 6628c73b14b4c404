// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The two arrays of a placement: the column (FerzX) or the row (FerzY) of queen i at index i,
// index 0 unused.
//
// Their storage comes as fresh zero pages from the system, which are not touched until written: a
// new array of a hundred million queens takes no time and no memory until the construction fills
// it. Large storage is mapped on its own, aligned to huge pages and asking for them, so that the
// first touch of a huge array faults in a few thousand pages instead of a million; where the
// system gives no huge pages it works unchanged with ordinary ones. Elements made without a value
// keep those zeros instead of being written a second time. So `QueenArray(n + 1)` is n + 1 zeros at
// no cost, and `assign(count, value)` writes as usual; but growing with `resize` into capacity that
// was used before does not clear it (make a new array instead).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>
#include <vector>

class SolverHost;

namespace queen_array_detail {
// Bytes of storage taken through ZeroPageAllocator and not yet given back.
inline std::atomic<uint64_t> bytesHeld{0};
// Zeroed storage of `bytes` bytes (more than 0), or nullptr when the system has none; given back
// with the same size.
void* TakeZeroPages(std::size_t bytes) noexcept;
void GiveBackZeroPages(void* storage, std::size_t bytes) noexcept;
}  // namespace queen_array_detail

template <typename T>
class ZeroPageAllocator {
public:
    using value_type = T;

    ZeroPageAllocator() noexcept = default;
    template <typename U>
    ZeroPageAllocator(const ZeroPageAllocator<U>&) noexcept
    { }

    T* allocate(std::size_t count)
    {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        void* storage = queen_array_detail::TakeZeroPages(count * sizeof(T));
        if (storage == nullptr) {
            throw std::bad_alloc();
        }
        queen_array_detail::bytesHeld.fetch_add(count * sizeof(T), std::memory_order_relaxed);
        return static_cast<T*>(storage);
    }
    void deallocate(T* storage, std::size_t count) noexcept
    {
        queen_array_detail::bytesHeld.fetch_sub(count * sizeof(T), std::memory_order_relaxed);
        queen_array_detail::GiveBackZeroPages(storage, count * sizeof(T));
    }

    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const ZeroPageAllocator<U>&) const noexcept
    {
        return true;
    }
};

using QueenArray = std::vector<int32_t, ZeroPageAllocator<int32_t>>;

// Bytes that placement arrays (and whatever else takes its storage from ZeroPageAllocator) hold now.
inline uint64_t ZeroPageBytesHeld()
{
    return queen_array_detail::bytesHeld.load(std::memory_order_relaxed);
}

// Empties `array` and hands its pages back to the system a slice of a few megabytes at a time, with
// a call of host.DoEvents() after each slice: giving back a huge array in one go would hold up the
// window for longer than it may go without its event loop.
void ReleaseQueenArray(QueenArray& array, SolverHost& host);
