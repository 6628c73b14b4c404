// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QueenArray.h"

#include <sys/mman.h>
#include <unistd.h>

#include "SolverHost.h"

namespace {

// Handing back a slice this size takes about a millisecond.
constexpr uintptr_t kReleaseSlice = uintptr_t{8} << 20;

}  // namespace

void ReleaseQueenArray(QueenArray& array, SolverHost& host)
{
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Only whole pages inside the storage: the allocator keeps its own records next to it.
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
