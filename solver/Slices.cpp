// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Slices.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "Processors.h"
#include "SolverHost.h"

namespace {

// The calling thread pumps at least this often while the workers run.
constexpr auto kPumpInterval = std::chrono::milliseconds(1);

// A worker needs little stack; a small one keeps many threads cheap in address space, which a
// process under an address-space limit has little of.
constexpr std::size_t kWorkerStack = std::size_t{1} << 20;

std::atomic<int> settingThreads{0};
std::atomic<int64_t> settingMinRows{SliceSettings{}.minRows};

// The pass as all its slices share it.
struct Pass {
    const SliceWork* work;
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
};

// A worker's gate: it goes on until the pass is cancelled.
class CancelGate final : public SliceGate {
public:
    explicit CancelGate(const std::atomic<bool>& cancelled) : cancelled_(cancelled) { }
    bool Next() override { return !cancelled_.load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>& cancelled_;
};

// The calling thread's gate: it pumps the host, ends the pass on a stop raised there, and ends
// its own slice when the pass was cancelled.
class PumpGate final : public SliceGate {
public:
    PumpGate(SolverHost& host, bool stoppable, std::atomic<bool>& cancelled)
        : host_(host), stoppable_(stoppable), cancelled_(cancelled)
    { }
    bool Next() override
    {
        host_.DoEvents();
        if (stoppable_ && host_.StopFlag()) {
            cancelled_.store(true, std::memory_order_relaxed);
        }
        return !cancelled_.load(std::memory_order_relaxed);
    }

private:
    SolverHost& host_;
    bool stoppable_;
    std::atomic<bool>& cancelled_;
};

struct Worker {
    Pass* pass;
    int index;
    Slice slice;
    pthread_t thread;
};

void* RunWorker(void* argument)
{
    auto* worker = static_cast<Worker*>(argument);
    Pass& pass = *worker->pass;
    CancelGate gate(pass.cancelled);
    (*pass.work)(worker->index, worker->slice, gate);
    {
        std::lock_guard<std::mutex> lock(pass.mutex);
        --pass.running;
    }
    pass.done.notify_one();
    return nullptr;
}

}  // namespace

void SetSliceSettings(const SliceSettings& settings)
{
    settingThreads.store(std::max(0, settings.threads));
    settingMinRows.store(std::max<int64_t>(1, settings.minRows));
}

SliceSettings CurrentSliceSettings()
{
    return SliceSettings{settingThreads.load(), settingMinRows.load()};
}

int SliceCount(int64_t rows)
{
    const SliceSettings settings = CurrentSliceSettings();
    const int threads = settings.threads > 0 ? settings.threads : ProcessorCount();
    return static_cast<int>(std::clamp<int64_t>(rows / settings.minRows, 1, threads));
}

Slice SliceOf(int64_t first, int64_t last, int count, int k)
{
    const int64_t rows = last - first + 1;
    const int64_t base = rows / count;
    const int64_t longer = rows % count;
    const int64_t begin = first + k * base + std::min<int64_t>(k, longer);
    return Slice{begin, begin + base + (k < longer ? 1 : 0) - 1};
}

bool RunSliced(int64_t first, int64_t last, int count, SolverHost& host, bool stoppable, const SliceWork& work)
{
    Pass pass;
    pass.work = &work;
    PumpGate pumpGate(host, stoppable, pass.cancelled);
    if (count <= 1) {
        work(0, Slice{first, last}, pumpGate);
        return !pass.cancelled.load();
    }
    std::vector<Worker> workers(static_cast<size_t>(count));
    std::vector<int> unstarted;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kWorkerStack);
    for (int k = 0; k < count; ++k) {
        Worker& worker = workers[static_cast<size_t>(k)];
        worker = Worker{&pass, k, SliceOf(first, last, count, k), {}};
        {
            std::lock_guard<std::mutex> lock(pass.mutex);
            ++pass.running;
        }
        if (pthread_create(&worker.thread, &attributes, RunWorker, &worker) != 0) {
            {
                std::lock_guard<std::mutex> lock(pass.mutex);
                --pass.running;
            }
            unstarted.push_back(k);
        }
    }
    pthread_attr_destroy(&attributes);
    // The calling thread pumps at once, then about every millisecond until the workers are done.
    const auto pump = [&] {
        host.DoEventsWhileWaiting();
        if (stoppable && host.StopFlag()) {
            pass.cancelled.store(true, std::memory_order_relaxed);
        }
    };
    pump();
    for (const int k : unstarted) {
        work(k, workers[static_cast<size_t>(k)].slice, pumpGate);
    }
    std::unique_lock<std::mutex> lock(pass.mutex);
    while (!pass.done.wait_for(lock, kPumpInterval, [&pass] { return pass.running == 0; })) {
        lock.unlock();
        pump();
        lock.lock();
    }
    lock.unlock();
    for (int k = 0; k < count; ++k) {
        if (std::find(unstarted.begin(), unstarted.end(), k) == unstarted.end()) {
            pthread_join(workers[static_cast<size_t>(k)].thread, nullptr);
        }
    }
    return !pass.cancelled.load();
}
