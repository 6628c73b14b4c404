// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CliArgs.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: marvisto-solve [--stats] N\n"
    "       marvisto-solve --check FILE\n"
    "       marvisto-solve --count N [--threads K] [--stats]\n"
    "       marvisto-solve --help | --version\n"
    "\n"
    "Places N non-attacking queens on an N x N board (N from 6 to 2147483647) and writes the\n"
    "placement to standard output in the solution file format: one record \"i,column,row\" per\n"
    "queen, in queen order, each ending in CR LF. Column 1 is the left one, row 1 the bottom one.\n"
    "\n"
    "  --stats        also print the stage, the block-search pass, the nodes, the last countdown\n"
    "                 and the solver time to standard error\n"
    "  --check FILE   tell whether FILE (\"-\": standard input) holds a complete placement: prints\n"
    "                 \"valid: N queens\", or up to 10 faults, each with its line number\n"
    "  --count N      print the number of all placements of N queens, N from 1 to 27; with\n"
    "                 --stats standard error also gets the essentially different ones (up to\n"
    "                 rotation and reflection), the threads used and the time\n"
    "  --threads K    count with K threads (default: one for each processor)\n"
    "  --help         show this text\n"
    "  --version      show the version\n"
    "\n"
    "Exit status: 0 placed, valid or counted; 1 output failed; 2 bad arguments; 3 not enough\n"
    "memory; 4 not a placement; 5 not a solution file; 130 count interrupted.\n";

}  // namespace

bool ParseWhole(const char* text, int64_t lowest, int64_t highest, int64_t& value)
{
    // Read as unsigned, which takes no sign.
    const char* const end = text + std::strlen(text);
    uint64_t v = 0;
    const auto [stop, error] = std::from_chars(text, end, v);
    if (error != std::errc() || stop != end || v < static_cast<uint64_t>(lowest) ||
        v > static_cast<uint64_t>(highest)) {
        return false;
    }
    value = static_cast<int64_t>(v);
    return true;
}

bool Put(std::FILE* stream, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

int OutputFailed(std::FILE* err, const char* what)
{
    const int reason = errno;
    std::fprintf(err, "marvisto-solve: writing %s failed: %s\n", what, std::strerror(reason));
    return kExitOutputFailed;
}

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "marvisto-solve: %s\n", message.c_str());
    return kExitUsage;
}

std::optional<int> ReadCliArgs(int argc, const char* const* argv, CliArgs& args, std::FILE* out, std::FILE* err)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            return Put(out, kUsage) ? kExitOk : OutputFailed(err, "the help text");
        }
        if (std::strcmp(arg, "--version") == 0) {
            return Put(out, "marvisto-solve " MARVISTO_VERSION "\n") ? kExitOk : OutputFailed(err, "the version");
        }
        const char** value = std::strcmp(arg, "--check") == 0 ? &args.check
            : std::strcmp(arg, "--count") == 0                ? &args.count
            : std::strcmp(arg, "--threads") == 0              ? &args.threads
                                                              : nullptr;
        if (value != nullptr) {
            if (*value != nullptr) {
                return Usage(err, std::string(arg) + " is given twice");
            }
            if (i + 1 == argc) {
                return Usage(
                    err,
                    std::string(arg) +
                        (value == &args.check ? " needs a file name (\"-\" for standard input)" : " needs a number"));
            }
            *value = argv[++i];
        } else if (std::strcmp(arg, "--stats") == 0) {
            args.stats = true;
        } else if (args.place == nullptr && arg[0] != '-') {
            args.place = arg;
        } else {
            std::fprintf(err, "marvisto-solve: unexpected argument \"%s\"\n%s", arg, kUsage);
            return kExitUsage;
        }
    }
    if ((args.place != nullptr) + (args.check != nullptr) + (args.count != nullptr) > 1) {
        return Usage(err, "give one of N, --check FILE and --count N");
    }
    if (args.threads != nullptr && args.count == nullptr) {
        return Usage(err, "--threads goes with --count");
    }
    if (args.check != nullptr && args.stats) {
        return Usage(err, "--stats goes with N or --count");
    }
    if (args.place == nullptr && args.check == nullptr && args.count == nullptr) {
        std::fputs(kUsage, err);
        return kExitUsage;
    }
    return std::nullopt;
}
