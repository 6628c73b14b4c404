// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The stage that always succeeds: queen i in row i and column s(i), where s lists the even columns
// 2, 4, ... and then the odd ones 1, 3, ..., with two adjustments: for n mod 6 = 2 the odd part is
// 3, 1, 7, 9, ..., 5; for n mod 6 = 3 the even part is 4, 6, ..., 2 and the odd part 5, 7, ..., 1, 3.
#include "Chain.h"
#include "QueenArray.h"
#include "Slices.h"
#include <cstdint>
#include <vector>

class SolverHost;

// Writes the placement for n >= 4 into rows 1..n of FerzX/FerzY (sized at least n + 1).
void LayThirdStage(int32_t n, QueenArray& FerzX, QueenArray& FerzY);

// The same inside a run, then the test with CheckDiagonals, both pumping through `host` and shared
// out over the processors for a large n (Slices.h). On one slice the laying calls host.DoEvents()
// after every kThirdStagePumpGate rows and ends when the stop flag was raised in one of those calls
// (the rows above the last one laid are left as they were); on more, the calling thread pumps while
// the workers lay, and a stop raised there ends them all. Clear when the placement is free of
// attacks, Stopped when a stop was raised on the way.
constexpr int64_t kThirdStagePumpGate = kSliceChunk;
BoardCheck RunThirdStage(int32_t n, QueenArray& FerzX, QueenArray& FerzY, SolverHost& host);
