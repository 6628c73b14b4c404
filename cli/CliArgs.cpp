// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CliArgs.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace {

// Turns the argument vector into a CliArgs and holds the helpers that commands use for numbers,
// output and error exits. ReadCliArgs goes through the arguments once, storing pointers into argv
// without converting a value, and then judges the combination as a whole. It yields an exit code
// when nothing is left to run. Numbers stay text until a command passes them to ParseWhole, so a
// malformed one is reported there. Usage and OutputFailed print a line and hand back the exit
// code, so that a caller can return their result directly.
constexpr const char* kUsage =
    "Usage: marvisto-solve [--stats] N\n"
    "       marvisto-solve --check FILE\n"
    "       marvisto-solve --count N [--part I/K] [--journal FILE] [--threads T] [--stats]\n"
    "       marvisto-solve --merge FILE... [--stats]\n"
    "       marvisto-solve --help | --version\n"
    "\n"
    "Places N non-attacking queens on an N x N board (N from 6 to 2147483647) and writes the\n"
    "placement to standard output in the solution file format: one record \"i,column,row\" per\n"
    "queen, in queen order, each ending in CR LF. Column 1 is the left one, row 1 the bottom one.\n"
    "\n"
    "  --stats          also print the stage, the block-search pass, the nodes, the last countdown\n"
    "                   and the solver time to standard error\n"
    "  --check FILE     tell whether FILE (\"-\": standard input) holds a complete placement: prints\n"
    "                   \"valid: N queens\", or up to 10 faults, each with its line number\n"
    "  --count N        print the number of all placements of N queens, N from 1 to 27; with\n"
    "                   --stats standard error also gets the essentially different ones (up to\n"
    "                   rotation and reflection), the threads used and the time\n"
    "  --part I/K       count only part I of K (K from 1 to 1000000) and print its result as one\n"
    "                   line of JSON, for --merge\n"
    "  --journal FILE   keep each finished piece of the count in FILE; the same command again after\n"
    "                   any stop goes on from there\n"
    "  --threads T      count with T threads (default: one for each processor)\n"
    "  --merge FILE...  check the part lines in the FILEs (\"-\": standard input) and print the\n"
    "                   whole count they make up\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 placed, valid, counted or merged; 1 output failed; 2 bad arguments; 3 not\n"
    "enough memory; 4 not a placement; 5 not a solution file; 6 not a part record; 7 bad\n"
    "checksum; 8 parts of different counts; 9 one part with two results; 10 parts missing;\n"
    "11 journal of another count or in use; 12 journal damaged; 130 count interrupted.\n";

}  // namespace

bool ParseWhole(const char* text, int64_t lowest, int64_t highest, int64_t& value)
{
    // Read as unsigned, which takes no sign.
    const char* const end = text + std::strlen(text);
    uint64_t v = 0;
    const auto [stop, error] = std::from_chars(text, end, v);
    // The stop test refuses "12x", of which 12 was read; an empty text or a number beyond 64 bits
    // sets error. The casts rely on 0 <= lowest, since a negative bound would turn into a huge
    // unsigned one. On failure value keeps what it held.
    if (error != std::errc() || stop != end || v < static_cast<uint64_t>(lowest) ||
        v > static_cast<uint64_t>(highest)) {
        return false;
    }
    value = static_cast<int64_t>(v);
    return true;
}

bool Put(std::FILE* stream, const std::string& text)
{
    // The flush belongs to the result: fwrite may just fill the buffer, and a full disk then shows
    // at the flush. After a short fwrite the flush is skipped, which leaves errno as the write set
    // it.
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

int OutputFailed(std::FILE* err, const char* what)
{
    // Taken before any further library call can change errno. Callers must likewise come here
    // straight after the failure.
    const int reason = errno;
    std::fprintf(err, "marvisto-solve: writing %s failed: %s\n", what, std::strerror(reason));
    return kExitOutputFailed;
}

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "marvisto-solve: %s\n", message.c_str());
    return kExitUsage;
}

// args must come in with its defaults, because a pointer already set counts as an option already
// given. The stored pointers are those of argv, which therefore has to outlive args.
std::optional<int> ReadCliArgs(int argc, const char* const* argv, CliArgs& args, std::FILE* out, std::FILE* err)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Acts as soon as it is met: "--help --bogus" prints the help, while "--bogus --help" is a
        // usage error.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            return Put(out, kUsage) ? kExitOk : OutputFailed(err, "the help text");
        }
        if (std::strcmp(arg, "--version") == 0) {
            return Put(out, "marvisto-solve " MARVISTO_VERSION "\n") ? kExitOk : OutputFailed(err, "the version");
        }
        // The options with a value share one path: value points at the member to fill and is null
        // for other arguments. Its address also picks the message when the value is missing.
        const char** value = std::strcmp(arg, "--check") == 0 ? &args.check
            : std::strcmp(arg, "--count") == 0                ? &args.count
            : std::strcmp(arg, "--threads") == 0              ? &args.threads
            : std::strcmp(arg, "--part") == 0                 ? &args.part
            : std::strcmp(arg, "--journal") == 0              ? &args.journal
                                                              : nullptr;
        if (value != nullptr) {
            if (*value != nullptr) {
                return Usage(err, std::string(arg) + " is given twice");
            }
            // The next argument is taken whatever it looks like: "--count --stats" stores
            // "--stats" as the number, which RunCount then refuses.
            if (i + 1 == argc) {
                return Usage(err,
                             std::string(arg) +
                                 (value == &args.check         ? " needs a file name (\"-\" for standard input)"
                                      : value == &args.journal ? " needs a file name"
                                      : value == &args.part    ? " needs a part such as 3/64"
                                                               : " needs a number"));
            }
            *value = argv[++i];
        } else if (std::strcmp(arg, "--stats") == 0) {
            args.stats = true;
        } else if (std::strcmp(arg, "--merge") == 0) {
            if (args.merge) {
                return Usage(err, "--merge is given twice");
            }
            args.merge = true;
        } else if (args.merge && (arg[0] != '-' || std::strcmp(arg, "-") == 0)) {
            // Once --merge is seen, bare arguments are files, so this branch must precede the one
            // for N. In "8 --merge a" the 8 has already become N, and the sum after the loop
            // refuses the mix.
            args.mergeFiles.push_back(arg);
        } else if (args.place == nullptr && arg[0] != '-') {
            args.place = arg;
        } else {
            std::fprintf(err, "marvisto-solve: unexpected argument \"%s\"\n%s", arg, kUsage);
            return kExitUsage;
        }
    }
    // Each term adds 0 or 1, so two commands give 2. A sum of 0 is left to the end, so that
    // "--threads 4" alone gets the more exact message below.
    if ((args.place != nullptr) + (args.check != nullptr) + (args.count != nullptr) + args.merge > 1) {
        return Usage(err, "give one of N, --check FILE, --count N and --merge FILE...");
    }
    for (const auto& [option, given] :
         {std::pair{"--threads", args.threads}, std::pair{"--part", args.part}, std::pair{"--journal", args.journal}}) {
        if (given != nullptr && args.count == nullptr) {
            return Usage(err, std::string(option) + " goes with --count");
        }
    }
    if (args.merge && args.mergeFiles.empty()) {
        return Usage(err, "--merge needs a file name (\"-\" for standard input)");
    }
    if (args.check != nullptr && args.stats) {
        return Usage(err, "--stats goes with N, --count or --merge");
    }
    // Reached with no arguments and with --stats alone; the text goes to err, as this is an error
    // and not a request for help.
    if (args.place == nullptr && args.check == nullptr && args.count == nullptr && !args.merge) {
        std::fputs(kUsage, err);
        return kExitUsage;
    }
    return std::nullopt;
}
