// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// marvisto-solve --merge FILE...: the whole count from the part records of --count N --part I/K.
#include <cstdio>

#include "CliArgs.h"

// Reads the part lines of the files ("-": standard input), checks that they are all of one count
// cut into one K parts, each part 1..K there with one result and every checksum holding, and prints
// the total as --count does (and with --stats the essentially different count and the parts' times
// to err). Anything else ends with a message and its own exit code, never with a total.
int RunMerge(const CliArgs& args, std::FILE* out, std::FILE* err);
