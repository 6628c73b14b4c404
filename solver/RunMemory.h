// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Whether a run of n queens fits in the memory the machine can give. Linux grants allocations it
// may not be able to back, so a huge run is checked before its arrays are allocated rather than
// trusted to std::bad_alloc.
#include <cstdint>

// Peak bytes of a run: FerzX and FerzY (n + 1 entries of 4 bytes each), the diagonal bitsets of the
// final check, and a fixed allowance for the block search's tables.
uint64_t RunMemoryBytes(int64_t n);

// Memory a new allocation can count on: the kernel's MemAvailable, lowered by the address-space and
// data limits of this process and by its control group's limit when any is set.
uint64_t AvailableMemoryBytes();

bool EnoughMemoryForRun(int64_t n);

// Makes AvailableMemoryBytes() report `bytes` less what the placement arrays hold at the time (as
// the system's figure drops while they are held), for tests of what a run does when memory is
// short; 0 restores the real figure.
void SetAvailableMemoryForTests(uint64_t bytes);
