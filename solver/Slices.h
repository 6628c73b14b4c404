// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The long passes over a huge placement shared out over the processors: rows first..last cut into
// one contiguous slice a thread, so that each thread is the first to touch the pages it writes.
// The calling thread meanwhile keeps pumping the host's events and watches its stop flag: the
// workers never see the host.
#include <atomic>
#include <cstdint>
#include <functional>

class SolverHost;

// A pass works in chunks of this many rows and looks between two chunks whether to go on.
constexpr int64_t kSliceChunk = 4096;

// The threads a pass may use (0: one for each processor this process may run on) and the fewest
// rows a thread is given: a pass over fewer than twice that many rows runs on the calling thread.
struct SliceSettings {
    int threads = 0;
    int64_t minRows = int64_t{1} << 18;
};
void SetSliceSettings(const SliceSettings& settings);
SliceSettings CurrentSliceSettings();

// The number of slices a pass over `rows` rows is cut into: 1 for few rows.
int SliceCount(int64_t rows);

struct Slice {
    int64_t first;
    int64_t last;
};

// Slice k of `count` equal ones (the first ones a row longer) over the rows first..last.
Slice SliceOf(int64_t first, int64_t last, int count, int k);

// What a slice's work asks between two chunks: whether to go on.
class SliceGate {
public:
    virtual ~SliceGate() = default;
    virtual bool Next() = 0;
};

// Runs work(k, slice k, gate) for the `count` slices of rows first..last. With one slice the work
// runs on the calling thread, and its gate pumps the host and reports a stop raised there (when
// `stoppable`). With more, each slice gets its own thread and a gate that reports whether the pass
// was cancelled, while the calling thread pumps the host (DoEventsWhileWaiting) once the threads
// are started and then about every millisecond, and cancels the pass when a pump raises the stop
// flag (when `stoppable`): then the result is false even if every slice was done. A slice whose
// thread cannot be made runs on the calling thread while the others run, pumped like a single one.
// True unless a stop ended the pass; returns only once every work has returned. The work must not
// throw.
using SliceWork = std::function<void(int, Slice, SliceGate&)>;
bool RunSliced(int64_t first, int64_t last, int count, SolverHost& host, bool stoppable, const SliceWork& work);
