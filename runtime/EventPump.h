// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The event pump that long loops call. DoEvents is cheap: it really runs the event loop only
// when a time slice has passed since the last real run, and returns at once otherwise.
// Most calls only count down; the monotonic clock is read every `stride` calls, where the
// stride adapts so that clock reads stay a fraction of a millisecond apart.
#include <chrono>
#include <cstdint>

namespace pump_detail {
extern uint32_t countdown;  // calls left until the clock is read again
// The widest stride bounds the overshoot when a fast caller suddenly slows down: at most this many
// slow calls pass before the clock is read again.
constexpr uint32_t kMaxStride = 64;
void ReadClock();
}  // namespace pump_detail

inline void DoEvents()  // time-sliced
{
    if (--pump_detail::countdown == 0) {
        pump_detail::ReadClock();
    }
}
void DoEventsNow();  // always runs pending events
// Runs pending events when a time slice has passed since the last real run; for callers that come
// seldom (a millisecond apart or more), whom the stride of DoEvents would keep waiting.
void DoEventsIfDue();

void SetPumpSlice(std::chrono::microseconds slice);  // default 15 ms
std::chrono::microseconds PumpSlice();

// Longest time between two real runs of the event loop (from the end of one to the start of
// the next) since the last reset, and the number of real runs (for benchmarks).
std::chrono::microseconds LongestPumpGap();
uint64_t RealPumpRuns();
void ResetPumpStats();
