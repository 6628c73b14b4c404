// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Pass 2 of the block search, searched ahead on a worker thread while pass 1 runs on the calling
// thread. Pass 2 does not depend on pass 1, and on most boards that reach the block search pass 1
// ends without a placement, many after its whole node budget: searching both at once shortens the
// wait (the README gives the figures of marvisto-bench-solver --only ahead).
//
// The worker never touches the host. It publishes how many nodes it has taken and which of them
// were block 1's, and the calling thread replays them to the host in the very order its own search
// of pass 2 would make them (pump calls, stop-flag looks, countdown captions), so nothing
// observable changes, only the waiting.
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include "BlockPass.h"
#include "QueenArray.h"

class SolverHost;

class PassAhead {
public:
    // The events of the search on the worker: they publish its progress and end it once cancelled.
    class Recorder {
    public:
        explicit Recorder(PassAhead& ahead) : ahead_(ahead) { }
        // Before the node-th node of blocks 2..B: publishes every 256th; false once cancelled.
        bool BeforeNode(uint64_t node)
        {
            if ((node & 255) == 0) {
                ahead_.published_.store(node - 1, std::memory_order_release);
                return !ahead_.cancel_.load(std::memory_order_relaxed);
            }
            return true;
        }
        // Right after block 1 takes the node-th node.
        bool Block1Node(uint64_t node)
        {
            const int32_t i = ahead_.block1Count_.load(std::memory_order_relaxed);
            ahead_.block1Nodes_[static_cast<size_t>(i)] = node;
            ahead_.block1Count_.store(i + 1, std::memory_order_release);
            return !ahead_.cancel_.load(std::memory_order_relaxed);
        }

    private:
        PassAhead& ahead_;
    };

    // What the worker's search leaves behind.
    struct Pass {
        BlockPass blocks;              // layout, block order and candidates
        QueenArray rows;               // FerzY after the row deal
        std::vector<int32_t> CandSel;  // the choices when the search ended
    };

    // The search of pass 2 as it runs on the worker: prepares `pass`, searches it with `recorder`
    // for its events, sets `nodes` to the nodes taken and returns how the pass ended.
    using Search = std::function<PassEnd(Recorder& recorder, Pass& pass, uint64_t& nodes)>;

    explicit PassAhead(Search search) : search_(std::move(search)) { }
    PassAhead(const PassAhead&) = delete;
    PassAhead& operator=(const PassAhead&) = delete;
    ~PassAhead() { Finish(); }

    // Starts the worker; when no thread can be made, pass 2 simply runs on the calling thread later.
    void Start();
    bool Started() const { return thread_.joinable(); }

    // Replays the worker's pass to the host, lowering `countdown` for every block-1 node, up to its
    // end or a stop; `nodes` becomes the nodes replayed. Afterwards the worker has ended and `pass`
    // may be read. An exception of the worker is thrown here.
    PassEnd Replay(SolverHost& host, int32_t& countdown, uint64_t& nodes);

    Pass pass;

private:
    void Run();
    void Finish();

    Search search_;
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::atomic<uint64_t> published_{0};
    std::array<uint64_t, kCandSlots> block1Nodes_{};  // block 1 has at most kMostPerms candidates
    std::atomic<int32_t> block1Count_{0};
    PassEnd end_ = PassEnd::Stopped;
    std::exception_ptr error_;
};
