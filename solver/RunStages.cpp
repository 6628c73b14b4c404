// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunStages.h"

#include <chrono>
#include <stdexcept>

#include "AutoPoiskM.h"
#include "Chain.h"
#include "SolverHost.h"
#include "ThirdStage.h"

namespace {

// Tries the stages in turn until one places the queens or a stop ends the run, while RunStages
// times the whole and hands out the figures. Each stage works on the same two arrays. st.stage is
// set just before a stage starts, so it names the last one entered, and a chain result leaves it
// at its default.
RunOutcome RunAll(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables, SolverHost& host,
                  RunStats& st)
{
    const ChainOutcome outcome = RunChain(n, FerzX, FerzY, tables, host);
    if (outcome == ChainOutcome::Stopped) {
        return RunOutcome::Stopped;
    }
    if (outcome == ChainOutcome::Found) {
        return RunOutcome::Found;
    }
    if (n <= kBlockSearchMaxN) {
        st.stage = Stage::Block;
        BlockSearchStats block;
        const bool found = AutoPoisk(n, FerzX, FerzY, tables, host, &block);
        for (const PassRecord& rec : block.passes) {
            st.pass = rec.pass;
            st.nodes += rec.nodes;
        }
        st.lastCountdown = block.lastCountdown;
        if (found) {
            return RunOutcome::Found;
        }
    }
    if (host.StopFlag()) {
        return RunOutcome::Stopped;
    }
    st.stage = Stage::Third;
    switch (RunThirdStage(n, FerzX, FerzY, host)) {
    case BoardCheck::Clear:
        return RunOutcome::Found;
    case BoardCheck::Attack:
        return RunOutcome::NotFound;
    case BoardCheck::Stopped:
        break;
    }
    return RunOutcome::Stopped;
}

}  // namespace

RunOutcome RunStages(int32_t n, QueenArray& FerzX, QueenArray& FerzY, const PermTables& tables, SolverHost& host,
                     RunStats* stats)
{
    // Checked before the clock starts or any array is touched.
    if (n < 6) {
        throw std::invalid_argument("a run needs at least 6 queens");
    }
    const auto start = std::chrono::steady_clock::now();
    RunStats st;
    const RunOutcome outcome = RunAll(n, FerzX, FerzY, tables, host, st);
    st.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Filled for every outcome, a stop included; an exception from a stage leaves the caller's
    // stats as they were.
    if (stats != nullptr) {
        *stats = st;
    }
    return outcome;
}

const char* StageName(Stage stage)
{
    switch (stage) {
    case Stage::Chain:
        return "chain";
    case Stage::Block:
        return "block";
    case Stage::Third:
        return "third";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn about a stage left out.
    return "";
}
