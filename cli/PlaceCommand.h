// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// marvisto-solve N: places N queens and writes them in the solution file format.
#include <cstdint>
#include <cstdio>

#include "CliArgs.h"
#include "QueenArray.h"

// Writes queens 1..n as "i,column,row" records ending in CR LF, composed by several threads for a
// large n and written in queen order (ComposeSolution). False when a write fails.
bool WriteSolution(std::FILE* out, int32_t n, const QueenArray& FerzX, const QueenArray& FerzY);

// Reads N and places the queens; the placement goes to out, --stats and the errors to err.
int RunPlace(const CliArgs& args, std::FILE* out, std::FILE* err);
