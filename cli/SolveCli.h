// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The command-line tool's work, apart from main so that tests can drive it with their own streams.
#include "QueenArray.h"
#include <cstdint>
#include <cstdio>
#include <vector>

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitOutputFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoMemory = 3;
constexpr int kExitNotPlacement = 4;     // --check: the file is read but holds no complete placement
constexpr int kExitNotSolutionFile = 5;  // --check: not a solution file, or it cannot be read
constexpr int kExitInterrupted = 130;    // --count ended by Ctrl+C

// Writes queens 1..n as "i,column,row" records ending in CR LF, through a large buffer. False when
// a write fails.
bool WriteSolution(std::FILE* out, int32_t n, const QueenArray& FerzX, const QueenArray& FerzY);

// Runs the tool on argv[1..argc-1]: N, optionally --stats; --check FILE; --count N with optional
// --threads K and --stats; or --help, --version. --check - reads standard input (descriptor 0).
int RunSolveCli(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
