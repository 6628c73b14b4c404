// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Counting every placement of n non-attacking queens on an n x n board, and the essentially
// different ones (those that no rotation or reflection of the board turns into each other).
//
// Two ways to count (CountMethods.h): border settings, the eight symmetries and a depth-first
// search for each setting's inside; or the halves of the board met in the middle, where that is
// faster. Either way the count is cut into units of work that threads, and parts
// of the count run elsewhere, take on their own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int32_t kCountMinN = 1;
constexpr int32_t kCountMaxN = 27;  // every count up to here fits 64 bits; the line masks are 32 bits

struct QueenCount {
    uint64_t all = 0;
    uint64_t essentiallyDifferent = 0;
    int threads = 0;  // the threads that took part
};

// Work done so far out of the whole, in units of the count's own, for a progress display that
// polls it from another thread.
struct CountProgress {
    std::atomic<uint64_t> done{0};
    std::atomic<uint64_t> total{0};
};

// The counts of one unit of work.
struct UnitCount {
    uint64_t all = 0;
    uint64_t essentiallyDifferent = 0;
};

// How the count of n queens is cut into units of work: units 0..units-1, each counted on its own;
// their counts add up to the whole count (both figures).
struct CountScheme {
    std::string id;  // names the cut; a different cut or numbering of units gets a different id
    uint64_t units = 0;
    std::vector<uint64_t> work;  // each unit's estimated work, for parts of equal work and for progress
    uint64_t peakBytes = 0;      // the most memory a count needs, prepared tables included
};
// Cheap: counts nothing. n from kCountMinN to kCountMaxN.
CountScheme DescribeCount(int32_t n);

struct CountJob {
    int32_t n = 0;
    int threads = 1;
    CountProgress* progress = nullptr;                              // done/total in work over the wanted units
    std::function<bool(uint64_t unit)> wanted;                      // empty: every unit
    std::function<void(uint64_t unit, const UnitCount&)> finished;  // once per counted unit, never two at once
};
// The sum over the wanted units. Throws std::bad_alloc when the memory it needs cannot be had.
// threads >= 1 (the calling thread is one of them; when the system gives fewer, those share the work).
QueenCount CountQueens(const CountJob& job);

// The whole count: every unit.
QueenCount CountQueens(int32_t n, int threads, CountProgress* progress = nullptr);
