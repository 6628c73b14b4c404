// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// marvisto-solve --count N: counts every placement of N queens.
#include <cstdio>

#include "CliArgs.h"

// Reads N and --threads and counts; the count goes to out, the progress line, --stats and the
// errors to err. Ctrl+C ends the tool with kExitInterrupted.
int RunCount(const CliArgs& args, std::FILE* out, std::FILE* err);
