// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What marvisto-solve was asked to do, read from its arguments, and what every command shares:
// the exit codes, the usage text and the reading of whole numbers.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitOutputFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoMemory = 3;
constexpr int kExitNotPlacement = 4;     // --check: the file is read but holds no complete placement
constexpr int kExitNotSolutionFile = 5;  // --check: not a solution file, or it cannot be read
constexpr int kExitNotPartRecord = 6;    // --merge: a file cannot be read, or a line is not a part record
constexpr int kExitBadChecksum = 7;      // --merge: a part record whose checksum does not match it
constexpr int kExitMixedParts = 8;       // --merge: parts of another N, K or counting scheme
constexpr int kExitPartsDisagree = 9;    // --merge: one part given twice with different counts
constexpr int kExitMissingParts = 10;    // --merge: some of the parts 1..K are not there
constexpr int kExitJournalOther = 11;    // --journal: the journal is of another count, or in use
constexpr int kExitJournalDamaged = 12;  // --journal: the journal is damaged
constexpr int kExitInterrupted = 130;    // --count ended by Ctrl+C

// The arguments as typed; the commands read their own values.
struct CliArgs {
    bool stats = false;
    const char* place = nullptr;    // N of a placement
    const char* check = nullptr;    // FILE of --check
    const char* count = nullptr;    // N of --count
    const char* threads = nullptr;  // K of --threads
    const char* part = nullptr;     // I/K of --part
    const char* journal = nullptr;  // FILE of --journal
    bool merge = false;
    std::vector<const char*> mergeFiles;  // the FILEs of --merge, "-" for standard input
};

// Reads argv[1..argc-1] into args and checks which options go together. Returns the exit code
// when the tool is done already (--help, --version, a usage error), nothing when a command is to run.
std::optional<int> ReadCliArgs(int argc, const char* const* argv, CliArgs& args, std::FILE* out, std::FILE* err);

// A whole number as typed, decimal digits only, from lowest to highest (0 <= lowest <= highest).
bool ParseWhole(const char* text, int64_t lowest, int64_t highest, int64_t& value);

// Prints "marvisto-solve: message" to err and returns kExitUsage.
int Usage(std::FILE* err, const std::string& message);

// Writes text and flushes the stream; false, with errno telling why, when that fails.
bool Put(std::FILE* stream, const std::string& text);

// Prints why writing what failed (from errno) and returns kExitOutputFailed.
int OutputFailed(std::FILE* err, const char* what);
