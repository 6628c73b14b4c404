// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The solution file: one record "i,column,row" CR LF for each queen i = 1, 2, … in queen order,
// read into a placement (Open information) and composed from one (Save information,
// marvisto-solve). Plain C++ without Qt.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "QueenArray.h"

class SeqInput;

// ReadSolution's results besides 0 and the error numbers of the input.
constexpr int kOutOfSequence = -1;
constexpr int kLoadAbandoned = -2;

// The reading loop over an open input: numbers taken three at a time (record number, column,
// row) until the end; the k-th record number must be k. The arrays are started afresh: they end
// at index k after record k (index 0 unused, 0), empty while no record is taken, and KolFerzej
// counts the records. Returns 0; kOutOfSequence for a record out of sequence (KolFerzej then is
// its position, one above the records held); kLoadAbandoned when keepLoading, asked every few
// thousand records and at the end, said so; or 7 when memory ran out. A field that cannot be
// read leaves 0.
int ReadSolution(SeqInput& in, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY,
                 const std::function<bool()>& keepLoading = {});

// The records of a placement composed straight into a buffer of the caller's, a buffer at a
// time: a placement may hold a hundred million queens.
class SolutionText {
public:
    // The longest record: three numbers of up to ten digits and a sign, two commas, CR LF.
    static constexpr std::size_t kRecordMax = 3 * 11 + 4;

    // The records of queens 1..count, as far as both arrays hold them (index 0 is unused). The
    // arrays must stay as they are while the text is composed.
    SolutionText(const QueenArray& FerzX, const QueenArray& FerzY, int64_t count);
    // The records of queens first..last alone (first at least 1), as far as both arrays hold them.
    SolutionText(const QueenArray& FerzX, const QueenArray& FerzY, int64_t first, int64_t last);

    // Composes the next records into buffer, as many as fit whole into size bytes (at least
    // kRecordMax), and returns how many bytes they take: 0 once every record has been composed.
    std::size_t Compose(char* buffer, std::size_t size);

private:
    const int32_t* x_;
    const int32_t* y_;
    int64_t next_ = 1;
    int64_t last_;
};

// The records of queens 1..count composed by `threads` threads at once and handed to `write` in
// queen order, on the calling thread, a piece of a few tens of thousands of records at a time: the
// text one SolutionText composes. Each thread composes every threads-th piece into two buffers of
// its own, one being written while it fills the other. With one thread the calling thread composes
// alone. Stops as soon as `write` returns false, and returns false then.
bool ComposeSolution(const QueenArray& FerzX, const QueenArray& FerzY, int64_t count, int threads,
                     const std::function<bool(const char*, std::size_t)>& write);
