#pragma once
// The event pump that long loops call. DoEvents is cheap: it really runs the event loop only
// when a time slice has passed since the last real run, and returns at once otherwise.
#include <chrono>
#include <cstdint>

void DoEvents();       // time-sliced
void DoEventsNow();    // always runs pending events

void SetPumpSlice(std::chrono::microseconds slice);   // default about 15 ms

// Longest time between two real runs of the event loop since the last reset (for benchmarks).
std::chrono::microseconds LongestPumpGap();
uint64_t RealPumpRuns();
void ResetPumpStats();
