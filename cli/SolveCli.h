// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The command-line tool's work, apart from main so that tests can drive it with their own streams.
#include <cstdio>

// Runs the tool on argv[1..argc-1]: N, optionally --stats; --check FILE; --count N with optional
// --part I/K, --journal FILE, --threads T and --stats; --merge FILE... with optional --stats; or
// --help, --version. --check - reads standard input (descriptor 0).
int RunSolveCli(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
