// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// marvisto-solve --check FILE: tells whether a solution file holds a complete placement.
#include <cstdio>

#include "CliArgs.h"

// Checks the file of --check ("-": standard input); the verdict or the faults go to out, why the
// file cannot be read to err.
int RunCheck(const CliArgs& args, std::FILE* out, std::FILE* err);
