// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountCommand.h"

#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "QueenCount.h"

namespace {

constexpr int64_t kMaxThreads = 1024;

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

int RunCount(const CliArgs& args, std::FILE* out, std::FILE* err)
{
    int64_t value = 0;
    if (!ParseWhole(args.count, kCountMinN, kCountMaxN, value)) {
        return Usage(err, "--count takes a whole number from 1 to 27, not \"" + std::string(args.count) + "\"");
    }
    int64_t k = ProcessorCount();
    if (args.threads != nullptr && !ParseWhole(args.threads, 1, kMaxThreads, k)) {
        return Usage(err,
                     "--threads takes a whole number from 1 to " + std::to_string(kMaxThreads) + ", not \"" +
                         std::string(args.threads) + "\"");
    }
    return CountAll(static_cast<int32_t>(value), static_cast<int>(k), args.stats, out, err);
}
