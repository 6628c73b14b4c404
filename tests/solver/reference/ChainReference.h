// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The chain construction and the diagonal test in their plain, slow forms, to check RunChain and
// CheckDiagonals against.
#include <cstdint>

#include "Chain.h"
#include "QueenArray.h"

class SolverHost;
struct PermTables;

// The construction laying and checking every board queen by queen, with a stop-flag look and a
// pump call after every extending queen.
ChainOutcome RunChainReference(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables,
                               SolverHost& host, ChainStats* stats = nullptr);

// The column of row r (1..n) on the board of one order.
int32_t ChainColumn(int64_t n, const int32_t order[4], int64_t r);

// CheckDiagonals' Boolean by visiting every ordered pair; quadratic.
bool CheckDiagonalsPairs(int32_t n, const QueenArray& FerzX, const QueenArray& FerzY);
