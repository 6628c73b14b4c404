/*
 * Turns a command line into one solver run and an exit status. RunSolveCli reads the arguments,
 * compares the memory the run needs with what is available, and then builds the permutation
 * tables, runs the stages and passes the filled arrays to WriteSolution. The records go through a
 * fixed buffer, so the text of a huge placement is not held in memory as a whole. Error messages
 * and statistics go to `err`, which keeps `out` clear for the placement, the help or the version.
 */
#include "SolveCli.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "PermTables.h"
#include "RunMemory.h"
#include "RunStages.h"
#include "SolverHost.h"

namespace {

// The range given here must match the limits in ParseCount.
constexpr const char* kUsage =
    "Usage: marvisto-solve [--stats] N\n"
    "       marvisto-solve --help | --version\n"
    "\n"
    "Places N non-attacking queens on an N x N board (N from 6 to 2147483647) and writes the\n"
    "placement to standard output in the solution file format: one record \"i,column,row\" per\n"
    "queen, in queen order, each ending in CR LF. Column 1 is the left one, row 1 the bottom one.\n"
    "\n"
    "  --stats    also print the stage, the block-search pass, the nodes, the last countdown\n"
    "             and the solver time to standard error\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 placed, 1 output failed, 2 bad arguments, 3 not enough memory.\n";

// Appends the decimal digits of v.
char* PutNumber(char* p, uint32_t v) {
    // Ten digits hold the largest uint32_t, 4294967295.
    char digits[10];
    int len = 0;
    // The body runs at least once, so 0 comes out as "0".
    do {
        digits[len++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    // The digits were collected from the lowest up: 120 is stored as 0, 2, 1 and copied out
    // backwards.
    while (len > 0) {
        *p++ = digits[--len];
    }
    return p;
}

// The count as typed: decimal digits only, 6..2147483647.
bool ParseCount(const char* text, int32_t& n) {
    if (*text == '\0') {
        return false;
    }
    int64_t value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        value = value * 10 + (*p - '0');
        // Testing after each digit keeps value far inside int64_t, however long the text is.
        if (value > std::numeric_limits<int32_t>::max()) {
            return false;
        }
    }
    if (value < 6) {
        return false;
    }
    // n is written only on success; a refused text leaves it as it was.
    n = static_cast<int32_t>(value);
    return true;
}

double Megabytes(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

bool WriteSolution(std::FILE* out, int32_t n, const QueenArray& FerzX, const QueenArray& FerzY) {
    constexpr size_t kBuffer = size_t{1} << 20;
    constexpr size_t kRecordMax = 3 * 11 + 4;   // three numbers with signs, two commas, CR LF
    std::string buffer(kBuffer, '\0');
    char* const begin = buffer.data();
    char* p = begin;
    // A 64-bit counter can step past n = 2147483647 and end the loop.
    for (int64_t i = 1; i <= n; ++i) {
        p = PutNumber(p, static_cast<uint32_t>(i));
        for (const int32_t v : {FerzX[i], FerzY[i]}) {
            *p++ = ',';
            if (v < 0) {
                *p++ = '-';
            }
            // The unsigned subtraction gives the magnitude even of -2147483648, whose negation
            // does not fit in int32_t.
            p = PutNumber(p, v < 0 ? 0U - static_cast<uint32_t>(v) : static_cast<uint32_t>(v));
        }
        *p++ = '\r';
        *p++ = '\n';
        // Flushing as soon as fewer than kRecordMax (37) bytes remain free guarantees that the
        // next record fits whole, so the loop above needs no bounds checks.
        if (static_cast<size_t>(p - begin) > kBuffer - kRecordMax) {
            if (std::fwrite(begin, 1, static_cast<size_t>(p - begin), out) != static_cast<size_t>(p - begin)) {
                return false;
            }
            p = begin;
        }
    }
    const auto rest = static_cast<size_t>(p - begin);
    // The rest may be zero bytes, which counts as written. The flush brings out errors that
    // stdio's own buffering would otherwise hold back until after the success was reported.
    return std::fwrite(begin, 1, rest, out) == rest && std::fflush(out) == 0;
}

int RunSolveCli(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    bool stats = false;
    const char* count = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Arguments are acted on from left to right: "8 --help" shows the help, while "8 9 --help"
        // already fails at the 9.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, out);
            return kExitOk;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::fputs("marvisto-solve " MARVISTO_VERSION "\n", out);
            return kExitOk;
        }
        if (std::strcmp(arg, "--stats") == 0) {
            stats = true;
        } else if (count == nullptr && arg[0] != '-') {
            // Text starting with '-' is not taken as a count, so "-5" is reported as an unexpected
            // argument.
            count = arg;
        } else {
            std::fprintf(err, "marvisto-solve: unexpected argument \"%s\"\n%s", arg, kUsage);
            return kExitUsage;
        }
    }
    int32_t n = 0;
    if (count == nullptr) {
        std::fputs(kUsage, err);
        return kExitUsage;
    }
    if (!ParseCount(count, n)) {
        std::fprintf(err, "marvisto-solve: the number of queens must be a whole number from 6 to 2147483647, not \"%s\"\n",
                     count);
        return kExitUsage;
    }
    // Checked before the big arrays are allocated, so that a hopeless run ends with both figures
    // in the message.
    const uint64_t need = RunMemoryBytes(n);
    const uint64_t available = AvailableMemoryBytes();
    if (need > available) {
        std::fprintf(err, "marvisto-solve: not enough memory for %" PRId32 " queens: %.0f MB needed, %.0f MB available\n",
                     n, Megabytes(need), Megabytes(available));
        return kExitNoMemory;
    }
    // The check above is an estimate made in advance; an allocation can still fail and ends with
    // the same exit status.
    try {
        NullSolverHost host;
        PermTables tables;
        BuildPermTables(tables, host);
        QueenArray FerzX(static_cast<size_t>(n) + 1, 0);
        QueenArray FerzY(static_cast<size_t>(n) + 1, 0);
        RunStats st;
        const RunOutcome outcome = RunStages(n, FerzX, FerzY, tables, host, &st);
        // Printed before the outcome is looked at, so a run without a solution reports its figures
        // too.
        if (stats) {
            std::fprintf(err, "stage: %s\npass: %d\nnodes: %" PRIu64 "\nlast countdown: %" PRId32 "\nsolver time: %.6f s\n",
                         StageName(st.stage), st.pass, st.nodes, st.lastCountdown, st.seconds);
        }
        if (outcome != RunOutcome::Found) {
            std::fputs("marvisto-solve: the solution is not found\n", err);
            return kExitOutputFailed;
        }
        if (!WriteSolution(out, n, FerzX, FerzY)) {
            std::fprintf(err, "marvisto-solve: writing the placement failed: %s\n", std::strerror(errno));
            return kExitOutputFailed;
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(err, "marvisto-solve: not enough memory for %" PRId32 " queens\n", n);
        return kExitNoMemory;
    }
    return kExitOk;
}
