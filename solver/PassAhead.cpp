// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PassAhead.h"

#include <string>
#include <system_error>

#include "SolverHost.h"

// Runs a search on a worker thread and turns its progress into host calls on the calling thread.
// The worker publishes node counts through atomics, Replay walks them in order, and Finish cancels
// and joins. Start must have made a worker before Replay is called, because its loop ends only on
// a stop or once Run has set done_.
void PassAhead::Start()
{
    if (thread_.joinable()) {
        return;
    }
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        thread_ = std::thread();
    }
}

PassEnd PassAhead::Replay(SolverHost& host, int32_t& countdown, uint64_t& nodes)
{
    uint64_t replayed = 0;
    int32_t block1 = 0;
    PassEnd end = PassEnd::Stopped;
    for (;;) {
        // Read before the counts: once done_ is seen, published_ is final, so no last nodes are
        // missed.
        const bool done = done_.load(std::memory_order_acquire);
        const uint64_t available = published_.load(std::memory_order_acquire);
        const int32_t block1Known = block1Count_.load(std::memory_order_acquire);
        bool stopped = false;
        while (replayed < available && !stopped) {
            ++replayed;
            if (block1 < block1Known && block1Nodes_[static_cast<size_t>(block1)] == replayed) {
                ++block1;
                --countdown;
                host.SetInfoCaption(std::to_string(countdown));
                host.DoEvents();
                stopped = host.StopFlag();
            } else if (host.StopFlag()) {
                --replayed;  // the flag is seen before this node is taken
                stopped = true;
            } else {
                host.DoEvents();
            }
        }
        if (stopped || done) {
            // end_ is a plain field, readable here because done_ was stored after it with release
            // order.
            end = stopped ? PassEnd::Stopped : end_;
            break;
        }
        std::this_thread::yield();
    }
    nodes = replayed;
    // Joining first makes error_ and pass safe to read.
    Finish();
    if (error_) {
        std::rethrow_exception(error_);
    }
    return end;
}

void PassAhead::Run()
{
    try {
        Recorder recorder(*this);
        uint64_t nodes = 0;
        end_ = search_(recorder, pass, nodes);
        published_.store(nodes, std::memory_order_release);
    } catch (...) {
        error_ = std::current_exception();
    }
    // Set after an exception too, or Replay would wait forever.
    done_.store(true, std::memory_order_release);
}

void PassAhead::Finish()
{
    if (thread_.joinable()) {
        cancel_.store(true, std::memory_order_relaxed);
        thread_.join();
    }
}
