// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The text of a placement as the solution file holds it: one record "i,column,row" CR LF for each
// queen i = 1, 2, … in queen order. The window's save and marvisto-solve both write it from here,
// composed straight into a buffer of the caller's: a placement may hold a hundred million queens.
#include <cstddef>
#include <cstdint>

#include "QueenArray.h"

class SolutionText {
public:
    // The longest record: three numbers of up to ten digits and a sign, two commas, CR LF.
    static constexpr std::size_t kRecordMax = 3 * 11 + 4;

    // The records of queens 1..count, as far as both arrays hold them (index 0 is unused). The
    // arrays must stay as they are while the text is composed.
    SolutionText(const QueenArray& FerzX, const QueenArray& FerzY, int64_t count);

    // Composes the next records into buffer, as many as fit whole into size bytes (at least
    // kRecordMax), and returns how many bytes they take: 0 once every record has been composed.
    std::size_t Compose(char* buffer, std::size_t size);

private:
    const int32_t* x_;
    const int32_t* y_;
    int64_t next_ = 1;
    int64_t last_;
};
