// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The units of work of a count dealt out to K parts of about equal estimated work, so that K
// processes, anywhere, each count one part and the parts' counts add up to the whole count.
//
// The units go out in their order: unit u falls into the part in which the middle of its work lies
// on the line of the cumulative work, cut into K equal lengths. The arithmetic is in whole numbers
// only, so every process that has the same estimates deals the same way: each unit lands in exactly
// one part, and the parts are runs of consecutive units.
#include <cstdint>
#include <vector>

constexpr uint64_t kMaxParts = 1000000;

// Whether each unit belongs to part (1..parts) of parts (1..kMaxParts); work holds each unit's
// estimated work.
std::vector<bool> PartUnits(const std::vector<uint64_t>& work, uint64_t part, uint64_t parts);
