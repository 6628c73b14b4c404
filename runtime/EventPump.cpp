// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EventPump.h"

#include <QCoreApplication>
#include <algorithm>

namespace pump_detail {
uint32_t countdown = 1;
}

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::nanoseconds;

// Clock reads aim at this spacing: fine enough that a slice is overshot by little even when the
// caller's pace drops a thousandfold between two reads, coarse enough that the clock costs a
// fraction of a percent of the caller's time.
constexpr nanoseconds kReadSpacing = std::chrono::microseconds(20);
using pump_detail::kMaxStride;

struct PumpState {
    nanoseconds slice = std::chrono::milliseconds(15);
    Clock::time_point lastRunEnd = Clock::now();
    Clock::time_point lastRead = Clock::now();
    uint32_t stride = 1;
    nanoseconds longestGap{0};
    uint64_t runs = 0;
};

PumpState& State()
{
    static PumpState state;
    return state;
}

void RunLoop(Clock::time_point start)
{
    PumpState& s = State();
    s.longestGap = std::max(s.longestGap, nanoseconds(start - s.lastRunEnd));
    ++s.runs;
    // Posted events, repaints and input all go through here. Objects released with
    // deleteLater by handlers that ran inside the pump are deleted by it as well; those
    // released by the long-running caller itself wait until it returns to its own loop,
    // since a frame further up may still be using them.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    s.lastRunEnd = Clock::now();
}
}  // namespace

void pump_detail::ReadClock()
{
    PumpState& s = State();
    const Clock::time_point now = Clock::now();
    const nanoseconds spacing = now - s.lastRead;
    s.lastRead = now;
    // Widen the stride while calls come fast; narrow it at once, in proportion, when they
    // slow down, so that one slow stretch cannot hide a whole slice.
    if (spacing * 2 < kReadSpacing) {
        s.stride = std::min(kMaxStride, s.stride * 2);
    } else if (spacing > kReadSpacing * 2) {
        const auto scaled = uint64_t(s.stride) * uint64_t(kReadSpacing.count()) / uint64_t(spacing.count());
        s.stride = uint32_t(std::max<uint64_t>(1, scaled));
    }
    countdown = s.stride;
    if (now - s.lastRunEnd >= s.slice) {
        RunLoop(now);
        s.lastRead = s.lastRunEnd;  // the pump's own time says nothing about the caller's pace
    }
}

void DoEventsIfDue()
{
    PumpState& s = State();
    const Clock::time_point now = Clock::now();
    if (now - s.lastRunEnd >= s.slice) {
        RunLoop(now);
    }
}

void DoEventsNow()
{
    RunLoop(Clock::now());
}

void SetPumpSlice(microseconds slice)
{
    State().slice = std::max(microseconds(0), slice);
}

microseconds PumpSlice()
{
    return std::chrono::duration_cast<microseconds>(State().slice);
}

microseconds LongestPumpGap()
{
    return std::chrono::duration_cast<microseconds>(State().longestGap);
}

uint64_t RealPumpRuns()
{
    return State().runs;
}

void ResetPumpStats()
{
    PumpState& s = State();
    s.longestGap = nanoseconds(0);
    s.runs = 0;
    s.lastRunEnd = Clock::now();
}
