// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Tasks shared out to threads: each thread takes the next task until none is left.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// How many threads RunTasks starts for count tasks on up to `threads` (at least one, no more than
// there are tasks): callers keep that many workers' state.
inline int TaskThreads(size_t count, int threads)
{
    return static_cast<int>(std::min(static_cast<size_t>(std::max(threads, 1)), std::max<size_t>(count, 1)));
}

// Runs task(k, worker) for k = 0..count-1 on TaskThreads(count, threads) threads, this one among
// them as worker 0; when the system gives fewer, those share the tasks. The first failure ends the
// taking of tasks and is thrown again here, once every thread has ended. Returns the threads that
// took part.
template <typename Task>
int RunTasks(size_t count, int threads, const Task& task)
{
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failing;
    auto work = [&](int worker) {
        try {
            for (size_t k = next++; k < count; k = next++) {
                task(k, worker);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(failing);
            if (!failure) {
                failure = std::current_exception();
            }
            next = count;
        }
    };
    std::vector<std::thread> workers;
    const int wanted = TaskThreads(count, threads);
    workers.reserve(static_cast<size_t>(wanted));
    for (int t = 1; t < wanted; ++t) {
        try {
            workers.emplace_back(work, t);
        } catch (const std::exception&) {
            break;  // no thread or no memory for one: the threads there are share the work
        }
    }
    work(0);
    for (std::thread& w : workers) {
        w.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return static_cast<int>(workers.size()) + 1;
}
