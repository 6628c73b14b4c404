// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SolveCli.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "PermTables.h"
#include "PlacementCheck.h"
#include "QueenCount.h"
#include "RunMemory.h"
#include "RunStages.h"
#include "SolutionText.h"
#include "SolverHost.h"

namespace {

constexpr int64_t kMaxThreads = 1024;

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

// A whole number as typed, decimal digits only, from lowest to highest.
bool ParseWhole(const char* text, int64_t lowest, int64_t highest, int64_t& value)
{
    if (*text == '\0') {
        return false;
    }
    int64_t v = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        v = v * 10 + (*p - '0');
        if (v > highest) {
            return false;
        }
    }
    if (v < lowest) {
        return false;
    }
    value = v;
    return true;
}

double Megabytes(uint64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Writes text and flushes the stream; false, with errno telling why, when that fails.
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

// The processors this process may run on.
int ProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return CPU_COUNT(&set);
    }
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

int PlaceQueens(int32_t n, bool stats, std::FILE* out, std::FILE* err)
{
    const uint64_t need = RunMemoryBytes(n);
    const uint64_t available = AvailableMemoryBytes();
    if (need > available) {
        std::fprintf(err,
                     "marvisto-solve: not enough memory for %" PRId32 " queens: %.0f MB needed, %.0f MB available\n", n,
                     Megabytes(need), Megabytes(available));
        return kExitNoMemory;
    }
    try {
        NullSolverHost host;
        PermTables tables;
        BuildPermTables(tables, host);
        QueenArray FerzX(static_cast<size_t>(n) + 1);
        QueenArray FerzY(static_cast<size_t>(n) + 1);
        RunStats st;
        const RunOutcome outcome = RunStages(n, FerzX, FerzY, tables, host, &st);
        if (stats) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "stage: %s\npass: %d\nnodes: %" PRIu64 "\nlast countdown: %" PRId32 "\nsolver time: %.6f s\n",
                          StageName(st.stage), st.pass, st.nodes, st.lastCountdown, st.seconds);
            if (!Put(err, text)) {
                return OutputFailed(err, "the statistics");
            }
        }
        if (outcome != RunOutcome::Found) {
            std::fputs("marvisto-solve: the solution is not found\n", err);
            return kExitOutputFailed;
        }
        if (!WriteSolution(out, n, FerzX, FerzY)) {
            return OutputFailed(err, "the placement");
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(err, "marvisto-solve: not enough memory for %" PRId32 " queens\n", n);
        return kExitNoMemory;
    }
    return kExitOk;
}

int CheckFile(const char* path, std::FILE* out, std::FILE* err)
{
    const bool standardInput = std::strcmp(path, "-") == 0;
    const std::string name = standardInput ? "standard input" : path;
    const int fd = standardInput ? STDIN_FILENO : ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(err, "marvisto-solve: %s: %s\n", name.c_str(), std::strerror(errno));
        return kExitNotSolutionFile;
    }
    struct stat st { };
    CheckResult result;
    int exitCode = kExitOk;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        result.outcome = CheckOutcome::NotSolutionFile;
        result.reason = std::strerror(EISDIR);
    } else {
        try {
            result = CheckPlacement(fd);
        } catch (const std::bad_alloc&) {
            std::fprintf(err, "marvisto-solve: %s: not enough memory to check the placement\n", name.c_str());
            exitCode = kExitNoMemory;
        }
    }
    if (!standardInput) {
        ::close(fd);
    }
    if (exitCode != kExitOk) {
        return exitCode;
    }
    switch (result.outcome) {
    case CheckOutcome::Valid:
        if (!Put(out, "valid: " + std::to_string(result.n) + " queens\n")) {
            return OutputFailed(err, "the result");
        }
        return kExitOk;
    case CheckOutcome::NotPlacement: {
        std::string text;
        for (const CheckFault& fault : result.faults) {
            text += FaultText(fault, result.n) + "\n";
        }
        if (!Put(out, text)) {
            return OutputFailed(err, "the faults");
        }
        return kExitNotPlacement;
    }
    case CheckOutcome::NotSolutionFile:
        break;
    }
    const std::string where = result.badLine != 0 ? "line " + std::to_string(result.badLine) + ": " : "";
    std::fprintf(err, "marvisto-solve: %s: %s%s\n", name.c_str(), where.c_str(), result.reason.c_str());
    return kExitNotSolutionFile;
}

// While a count runs: the descriptor of the progress line and whether it is on screen, for the
// Ctrl+C handler, which may only make system calls.
int interruptFd = STDERR_FILENO;
volatile std::sig_atomic_t progressShown = 0;

extern "C" void EndCount(int)
{
    if (progressShown != 0) {
        const ssize_t ignored = ::write(interruptFd, "\n", 1);
        static_cast<void>(ignored);
    }
    ::_exit(kExitInterrupted);
}

// A percentage line on a terminal, rewritten in place four times a second until Stop.
class ProgressLine {
public:
    ProgressLine(std::FILE* err, int32_t n, const CountProgress& progress) : err_(err), n_(n), progress_(progress)
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~ProgressLine() { Stop(); }
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        int width = 0;
        while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stopping_; })) {
            const uint64_t total = progress_.total;
            const uint64_t percent = total == 0 ? 0 : progress_.done * 100 / total;
            width = std::fprintf(err_, "\rcounting %" PRId32 " queens: %" PRIu64 "%%", n_, percent);
            std::fflush(err_);
            progressShown = 1;
        }
        if (width > 0) {
            std::fprintf(err_, "\r%*s\r", width, "");
            std::fflush(err_);
        }
        progressShown = 0;
    }

    std::FILE* err_;
    int32_t n_;
    const CountProgress& progress_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

int CountAll(int32_t n, int threads, bool stats, std::FILE* out, std::FILE* err)
{
    struct sigaction ending { };
    ending.sa_handler = EndCount;
    sigemptyset(&ending.sa_mask);
    struct sigaction before { };
    interruptFd = fileno(err);
    ::sigaction(SIGINT, &ending, &before);
    CountProgress progress;
    const auto start = std::chrono::steady_clock::now();
    QueenCount count;
    {
        std::unique_ptr<ProgressLine> line;
        if (interruptFd >= 0 && ::isatty(interruptFd) != 0) {
            line = std::make_unique<ProgressLine>(err, n, progress);
        }
        count = CountQueens(n, threads, &progress);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::sigaction(SIGINT, &before, nullptr);
    if (!Put(out, std::to_string(count.all) + "\n")) {
        return OutputFailed(err, "the count");
    }
    if (stats) {
        char text[160];
        std::snprintf(text, sizeof text, "essentially different: %" PRIu64 "\nthreads: %d\ntime: %.3f s\n",
                      count.essentiallyDifferent, count.threads, seconds);
        if (!Put(err, text)) {
            return OutputFailed(err, "the statistics");
        }
    }
    return kExitOk;
}

}  // namespace

bool WriteSolution(std::FILE* out, int32_t n, const QueenArray& FerzX, const QueenArray& FerzY)
{
    std::string buffer(size_t{1} << 20, '\0');
    SolutionText text(FerzX, FerzY, n);
    while (const size_t size = text.Compose(buffer.data(), buffer.size())) {
        if (std::fwrite(buffer.data(), 1, size, out) != size) {
            return false;
        }
    }
    return std::fflush(out) == 0;
}

int RunSolveCli(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    bool stats = false;
    const char* place = nullptr;    // N of a placement
    const char* check = nullptr;    // FILE of --check
    const char* count = nullptr;    // N of --count
    const char* threads = nullptr;  // K of --threads
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            return Put(out, kUsage) ? kExitOk : OutputFailed(err, "the help text");
        }
        if (std::strcmp(arg, "--version") == 0) {
            return Put(out, "marvisto-solve " MARVISTO_VERSION "\n") ? kExitOk : OutputFailed(err, "the version");
        }
        const char** value = std::strcmp(arg, "--check") == 0 ? &check
            : std::strcmp(arg, "--count") == 0                ? &count
            : std::strcmp(arg, "--threads") == 0              ? &threads
                                                              : nullptr;
        if (value != nullptr) {
            if (*value != nullptr) {
                return Usage(err, std::string(arg) + " is given twice");
            }
            if (i + 1 == argc) {
                return Usage(
                    err,
                    std::string(arg) +
                        (value == &check ? " needs a file name (\"-\" for standard input)" : " needs a number"));
            }
            *value = argv[++i];
        } else if (std::strcmp(arg, "--stats") == 0) {
            stats = true;
        } else if (place == nullptr && arg[0] != '-') {
            place = arg;
        } else {
            std::fprintf(err, "marvisto-solve: unexpected argument \"%s\"\n%s", arg, kUsage);
            return kExitUsage;
        }
    }
    if ((place != nullptr) + (check != nullptr) + (count != nullptr) > 1) {
        return Usage(err, "give one of N, --check FILE and --count N");
    }
    if (threads != nullptr && count == nullptr) {
        return Usage(err, "--threads goes with --count");
    }
    if (check != nullptr) {
        if (stats) {
            return Usage(err, "--stats goes with N or --count");
        }
        return CheckFile(check, out, err);
    }
    int64_t value = 0;
    if (count != nullptr) {
        if (!ParseWhole(count, kCountMinN, kCountMaxN, value)) {
            return Usage(err, "--count takes a whole number from 1 to 27, not \"" + std::string(count) + "\"");
        }
        int64_t k = ProcessorCount();
        if (threads != nullptr && !ParseWhole(threads, 1, kMaxThreads, k)) {
            return Usage(err,
                         "--threads takes a whole number from 1 to " + std::to_string(kMaxThreads) + ", not \"" +
                             std::string(threads) + "\"");
        }
        return CountAll(static_cast<int32_t>(value), static_cast<int>(k), stats, out, err);
    }
    if (place == nullptr) {
        std::fputs(kUsage, err);
        return kExitUsage;
    }
    if (!ParseWhole(place, 6, std::numeric_limits<int32_t>::max(), value)) {
        return Usage(err,
                     "the number of queens must be a whole number from 6 to 2147483647, not \"" + std::string(place) +
                         "\"");
    }
    return PlaceQueens(static_cast<int32_t>(value), stats, out, err);
}
