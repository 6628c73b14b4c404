// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlaceCommand.h"

#include <cinttypes>
#include <limits>
#include <new>
#include <string>

#include "PermTables.h"
#include "RunMemory.h"
#include "RunStages.h"
#include "Slices.h"
#include "SolutionFile.h"
#include "SolverHost.h"

namespace {

// Places n queens and writes them out. RunPlace turns the argument into a number, and PlaceQueens
// compares the memory needed with what is available before it builds the tables, runs the solver
// into two arrays and passes these to WriteSolution. Messages give memory in units of 1024 * 1024
// bytes.
double Megabytes(uint64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

int PlaceQueens(int32_t n, bool stats, std::FILE* out, std::FILE* err)
{
    const uint64_t need = RunMemoryBytes(n);
    const uint64_t available = AvailableMemoryBytes();
    if (need > available) {
        std::fprintf(err,
                     "marvisto-solve: not enough memory for %" PRId32 " queens: %.0f MB needed, %.0f MB available\n", n,
                     Megabytes(need), Megabytes(available));
        return kExitNoMemory;
    }
    try {
        NullSolverHost host;
        PermTables tables;
        BuildPermTables(tables, host);
        // One entry more than there are queens, which are numbered from 1.
        QueenArray FerzX(static_cast<size_t>(n) + 1);
        QueenArray FerzY(static_cast<size_t>(n) + 1);
        RunStats st;
        const RunOutcome outcome = RunStages(n, FerzX, FerzY, tables, host, &st);
        // Comes before the outcome is looked at, so a run that finds no solution still reports its
        // statistics.
        if (stats) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "stage: %s\npass: %d\nnodes: %" PRIu64 "\nlast countdown: %" PRId32 "\nsolver time: %.6f s\n",
                          StageName(st.stage), st.pass, st.nodes, st.lastCountdown, st.seconds);
            if (!Put(err, text)) {
                return OutputFailed(err, "the statistics");
            }
        }
        if (outcome != RunOutcome::Found) {
            std::fputs("marvisto-solve: the solution is not found\n", err);
            return kExitOutputFailed;
        }
        if (!WriteSolution(out, n, FerzX, FerzY)) {
            return OutputFailed(err, "the placement");
        }
    } catch (const std::bad_alloc&) {
        // An allocation can fail even though the check above passed; the user then gets a message
        // and the same exit code.
        std::fprintf(err, "marvisto-solve: not enough memory for %" PRId32 " queens\n", n);
        return kExitNoMemory;
    }
    return kExitOk;
}

}  // namespace

bool WriteSolution(std::FILE* out, int32_t n, const QueenArray& FerzX, const QueenArray& FerzY)
{
    // As many threads compose the records as the solver's passes over the same n use.
    const bool written = ComposeSolution(FerzX, FerzY, n, SliceCount(n), [out](const char* text, size_t size) {
        // A short write returns false, which makes the result of ComposeSolution false.
        return std::fwrite(text, 1, size, out) == size;
    });
    // fwrite may leave data in the stream's buffer, so a full disk can show up only at the flush.
    return written && std::fflush(out) == 0;
}

int RunPlace(const CliArgs& args, std::FILE* out, std::FILE* err)
{
    int64_t value = 0;
    // The upper limit is the largest int32_t, so the cast below loses nothing.
    if (!ParseWhole(args.place, 6, std::numeric_limits<int32_t>::max(), value)) {
        return Usage(err,
                     "the number of queens must be a whole number from 6 to 2147483647, not \"" +
                         std::string(args.place) + "\"");
    }
    return PlaceQueens(static_cast<int32_t>(value), args.stats, out, err);
}
