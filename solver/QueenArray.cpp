// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QueenArray.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "SolverHost.h"

namespace {

// Handing back a slice this size takes about a millisecond.
constexpr uintptr_t kReleaseSlice = uintptr_t{8} << 20;

// The huge page of x86-64 (and the usual one of arm64). Storage from this size on is mapped on its
// own at a multiple of it: smaller storage could not hold a whole huge page anyway.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

void* queen_array_detail::TakeZeroPages(std::size_t bytes) noexcept
{
    if (bytes < kHugePage) {
        return std::calloc(bytes == 0 ? 1 : bytes, 1);
    }
    if (bytes > SIZE_MAX - 2 * kHugePage) {
        return nullptr;
    }
    const std::size_t size = RoundUp(bytes, kHugePage);
    // One huge page more than the storage, so that an aligned start lies inside; the ends go back.
    const std::size_t mapped = size + kHugePage;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto begin = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t start = RoundUp(begin, kHugePage);
    if (start > begin) {
        munmap(raw, start - begin);
    }
    if (begin + mapped > start + size) {
        munmap(reinterpret_cast<void*>(start + size), begin + mapped - (start + size));
    }
    // Refused where the system has no transparent huge pages: the storage then has ordinary ones.
    madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void queen_array_detail::GiveBackZeroPages(void* storage, std::size_t bytes) noexcept
{
    if (bytes < kHugePage) {
        std::free(storage);
    } else {
        munmap(storage, RoundUp(bytes, kHugePage));
    }
}

void ReleaseQueenArray(QueenArray& array, SolverHost& host)
{
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Only whole pages inside the storage: small storage has the allocator's records next to it.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(array.data()) + page - 1) & ~(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(array.data() + array.capacity()) & ~(page - 1);
    // The pages dropped here read as zeros until the storage is freed, which then has little left
    // to do; the last slice goes with the free itself.
    for (uintptr_t from = begin; end > from && end - from > kReleaseSlice; from += kReleaseSlice) {
        madvise(reinterpret_cast<void*>(from), kReleaseSlice, MADV_DONTNEED);
        host.DoEvents();
    }
    QueenArray().swap(array);
}
