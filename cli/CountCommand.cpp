// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountCommand.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "CountJournal.h"
#include "CountParts.h"
#include "PartRecord.h"
#include "Processors.h"
#include "QueenCount.h"

namespace {

// Runs one count of queen placements, from the typed arguments to the printed result. RunCount
// checks the numbers and fills a CountTask; Count finds the units that belong to it, takes the
// finished ones from the journal, has CountQueens do the rest and adds the two sums. Meanwhile
// CountQueens is given callbacks and a CountProgress, which the thread of ProgressLine reads to
// redraw a percentage. The Ctrl+C handler shares the globals below with this code, so they must be
// set before it is installed, and journalFd cleared before the journal closes.
constexpr int64_t kMaxThreads = 1024;

// While a count runs: the descriptor of the progress line, whether it is on screen and the
// journal's descriptor, for the Ctrl+C handler, which may only make system calls.
int interruptFd = STDERR_FILENO;
// A sig_atomic_t is stored in one step, so the handler cannot see half a value. interruptFd can be
// a plain int because it is not changed while the handler is installed.
volatile std::sig_atomic_t progressShown = 0;
volatile std::sig_atomic_t journalFd = -1;

// write, fdatasync and _exit are allowed in a signal handler; fprintf or exit could wait for a
// lock that the interrupted thread holds. _exit runs no destructors and flushes no stdio buffers.
extern "C" void EndCount(int)
{
    // The progress line has no line end of its own, so without this the shell prompt would follow
    // on the same line.
    if (progressShown != 0) {
        const ssize_t ignored = ::write(interruptFd, "\n", 1);
        static_cast<void>(ignored);
    }
    // The journal's lines have already gone to the file by write; this puts the last ones on the
    // disk too.
    if (journalFd >= 0) {
        ::fdatasync(journalFd);
    }
    ::_exit(kExitInterrupted);
}

// The processor time of the process so far, every thread's.
double ProcessorSeconds()
{
    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    // 2 s and 500000 us give 2.5. User and system time are added, so four busy threads gain about
    // four seconds in each second of the clock.
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The most memory the process has held so far (Linux gives the resident set in KiB).
double PeakMemoryMiB()
{
    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// A percentage line on a terminal, rewritten in place four times a second until Stop. The work
// done before (resumed from a journal) counts as done.
class ProgressLine {
public:
    // The thread starts in the body, when the mutex, the condition and the flag already exist.
    // progress is kept by reference and must outlive this object.
    ProgressLine(std::FILE* err, int32_t n, const CountProgress& progress, uint64_t doneBefore)
        : err_(err), n_(n), progress_(progress), doneBefore_(doneBefore)
    {
        thread_ = std::thread([this] { Run(); });
    }
    // Destroying a thread that is still joinable would end the program, so the destructor joins it
    // as well; a second Stop does no harm.
    ~ProgressLine() { Stop(); }
    void Stop()
    {
        {
            // Set under the mutex, or the change could fall between the waiter's test and its
            // sleep and the wake-up be lost.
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
        // wait_for gives false on a timeout, which draws the line, and true once stopping_ is set,
        // which ends the loop. The first line comes after 250 ms, so a shorter count shows none.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stopping_; })) {
            const double total = static_cast<double>(progress_.total) + static_cast<double>(doneBefore_);
            const double done = static_cast<double>(progress_.done) + static_cast<double>(doneBefore_);
            // The journal's work is added to both sides: with 40 from before and 10 done of 60, it
            // is 50 of 100, so 50%. The test for 0 avoids a division by zero.
            const int percent = total == 0 ? 0 : static_cast<int>(done * 100 / total);
            width = std::fprintf(err_, "\rcounting %" PRId32 " queens: %d%%", n_, percent);
            std::fflush(err_);
            progressShown = 1;
        }
        // width is what fprintf returned, the leading carriage return included: "counting 8
        // queens: 5%" has 21 characters and gets 22 blanks. It stays 0 when nothing was drawn.
        if (width > 0) {
            std::fprintf(err_, "\r%*s\r", width, "");
            std::fflush(err_);
        }
        progressShown = 0;
    }

    std::FILE* err_;
    int32_t n_;
    const CountProgress& progress_;
    uint64_t doneBefore_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

// What to count: N, and a part of it and a journal when given.
struct CountTask {
    int32_t n = 0;
    int threads = 1;
    uint64_t part = 0;  // 0: the whole count, which prints the bare number
    uint64_t parts = 1;
    const char* journal = nullptr;
    bool stats = false;
};

int Count(const CountTask& task, std::FILE* out, std::FILE* err)
{
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    const CountScheme scheme = DescribeCount(task.n);
    // Both forms hold one flag for each unit, indexed by its number, so the code below need not
    // tell a part from the whole.
    const std::vector<bool> inPart =
        task.part == 0 ? std::vector<bool>(scheme.units, true) : PartUnits(scheme.work, task.part, task.parts);
    CountJournal journal;
    std::vector<bool> resumed(scheme.units, false);
    UnitCount before;
    uint64_t workBefore = 0;
    if (task.journal != nullptr) {
        // A whole count is entered as part 1 of 1, so it has the same header as --part 1/1 and
        // either can go on from the other's journal.
        const JournalHeader header{task.n,      task.part == 0 ? 1 : task.part, task.parts, scheme.id, MARVISTO_VERSION,
                                   scheme.units};
        std::string why;
        const JournalOpen opened = journal.Open(task.journal, header, inPart, why);
        if (opened != JournalOpen::Ok) {
            std::fprintf(err, "marvisto-solve: %s: %s\n", task.journal, why.c_str());
            return opened == JournalOpen::OtherCount ? kExitJournalOther
                : opened == JournalOpen::Damaged     ? kExitJournalDamaged
                                                     : kExitOutputFailed;
        }
        // Open has checked that each unit is in range, belongs to the part and occurs once, so the
        // indexing holds and no count is added twice.
        for (const JournalEntry& e : journal.Entries()) {
            resumed[e.unit] = true;
            before.all += e.count.all;
            before.essentiallyDifferent += e.count.essentiallyDifferent;
            workBefore += scheme.work[e.unit];
        }
        journalFd = journal.Descriptor();
    }
    uint64_t units = 0;
    for (const bool in : inPart) {
        units += in;
    }

    // job keeps the address of progress, and its callbacks refer to locals of this function; all
    // must live until CountQueens returns.
    CountProgress progress;
    CountJob job;
    job.n = task.n;
    job.threads = task.threads;
    job.progress = &progress;
    job.wanted = [&](uint64_t unit) { return inPart[unit] && !resumed[unit]; };
    if (task.journal != nullptr) {
        job.finished = [&](uint64_t unit, const UnitCount& count) {
            if (!journal.Append(unit, count)) {
                // The count cannot go on without its journal; what is written stays for the next run.
                std::fprintf(err, "marvisto-solve: writing the journal %s failed: %s\n", task.journal,
                             std::strerror(errno));
                // _exit does not flush stdio, so the message has to be pushed out first.
                std::fflush(err);
                ::_exit(kExitOutputFailed);
            }
        };
    }
    struct sigaction ending { };
    ending.sa_handler = EndCount;
    sigemptyset(&ending.sa_mask);
    struct sigaction previous { };
    interruptFd = fileno(err);
    ::sigaction(SIGINT, &ending, &previous);
    QueenCount count;
    try {
        // Lives inside the try block, so the line is erased and its thread joined before either
        // the result or the memory message is printed.
        std::unique_ptr<ProgressLine> line;
        if (interruptFd >= 0 && ::isatty(interruptFd) != 0) {
            line = std::make_unique<ProgressLine>(err, task.n, progress, workBefore);
        }
        count = CountQueens(job);
    } catch (const std::bad_alloc&) {
        ::sigaction(SIGINT, &previous, nullptr);
        std::fprintf(err, "marvisto-solve: not enough memory to count %" PRId32 " queens\n", task.n);
        return kExitNoMemory;
    }
    ::sigaction(SIGINT, &previous, nullptr);
    // Append can leave about the last second unsynced. Syncing before the output means that no
    // result is printed when the journal could not be saved.
    if (task.journal != nullptr) {
        const bool synced = journal.Sync();
        journalFd = -1;
        if (!synced) {
            return OutputFailed(err, "the journal");
        }
    }
    // CountQueens left out the resumed units, so their sums are added here. The times, in
    // contrast, are those of this run alone.
    count.all += before.all;
    count.essentiallyDifferent += before.essentiallyDifferent;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (task.part == 0) {
        if (!Put(out, std::to_string(count.all) + "\n")) {
            return OutputFailed(err, "the count");
        }
    } else {
        PartRecord record;
        record.n = task.n;
        record.part = task.part;
        record.parts = task.parts;
        record.scheme = scheme.id;
        record.version = MARVISTO_VERSION;
        record.all = count.all;
        record.essentiallyDifferent = count.essentiallyDifferent;
        record.units = units;
        record.seconds = seconds;
        record.cpuSeconds = ProcessorSeconds() - processorStart;
        if (!Put(out, PartRecordLine(record))) {
            return OutputFailed(err, "the part record");
        }
    }
    if (task.stats) {
        char text[256];
        int size = std::snprintf(
            text, sizeof text, "essentially different: %" PRIu64 "\nthreads: %d\npeak memory: %.1f MiB\ntime: %.3f s\n",
            count.essentiallyDifferent, count.threads, PeakMemoryMiB(), seconds);
        // Goes on at text + size, over the first text's terminator. Append does not extend
        // Entries(), so its size is the number of resumed units.
        if (task.part != 0 || task.journal != nullptr) {
            std::snprintf(text + size, sizeof text - static_cast<size_t>(size),
                          "units: %" PRIu64 ", %zu of them from the journal\n", units, journal.Entries().size());
        }
        if (!Put(err, text)) {
            return OutputFailed(err, "the statistics");
        }
    }
    return kExitOk;
}

// Reads "I/K": K from 1 to kMaxParts, I from 1 to K.
bool ParsePart(const char* text, uint64_t& part, uint64_t& parts)
{
    // K is read first because it is the upper bound of I: "3/64" passes, "65/64" does not, and
    // "1/2/3" fails since "2/3" is no number. I = 0 is refused, which keeps part 0 free to mean
    // the whole count.
    const char* slash = std::strchr(text, '/');
    if (slash == nullptr) {
        return false;
    }
    const std::string first(text, slash);
    int64_t i = 0;
    int64_t k = 0;
    if (!ParseWhole(slash + 1, 1, static_cast<int64_t>(kMaxParts), k) || !ParseWhole(first.c_str(), 1, k, i)) {
        return false;
    }
    part = static_cast<uint64_t>(i);
    parts = static_cast<uint64_t>(k);
    return true;
}

}  // namespace

int RunCount(const CliArgs& args, std::FILE* out, std::FILE* err)
{
    int64_t value = 0;
    if (!ParseWhole(args.count, kCountMinN, kCountMaxN, value)) {
        return Usage(err, "--count takes a whole number from 1 to 27, not \"" + std::string(args.count) + "\"");
    }
    // k starts as the default and is replaced when --threads is given; kMaxThreads is tested
    // against the typed number alone.
    int64_t k = ProcessorCount();
    if (args.threads != nullptr && !ParseWhole(args.threads, 1, kMaxThreads, k)) {
        return Usage(err,
                     "--threads takes a whole number from 1 to " + std::to_string(kMaxThreads) + ", not \"" +
                         std::string(args.threads) + "\"");
    }
    CountTask task;
    task.n = static_cast<int32_t>(value);
    task.threads = static_cast<int>(k);
    task.journal = args.journal;
    task.stats = args.stats;
    if (args.part != nullptr && !ParsePart(args.part, task.part, task.parts)) {
        return Usage(err,
                     "--part takes I/K, K a whole number from 1 to " + std::to_string(kMaxParts) +
                         " and I one from 1 to K, not \"" + std::string(args.part) + "\"");
    }
    return Count(task, out, err);
}
