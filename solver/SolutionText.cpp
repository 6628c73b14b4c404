// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SolutionText.h"

#include <algorithm>
#include <charconv>

SolutionText::SolutionText(const QueenArray& FerzX, const QueenArray& FerzY, int64_t count)
    : x_(FerzX.data()), y_(FerzY.data()),
      last_(std::min(count, static_cast<int64_t>(std::min(FerzX.size(), FerzY.size())) - 1))
{ }

std::size_t SolutionText::Compose(char* buffer, std::size_t size)
{
    char* p = buffer;
    if (size < kRecordMax) {
        return 0;
    }
    // Every record is checked against the room a longest one needs, so none is ever cut.
    char* const lastStart = buffer + (size - kRecordMax);
    for (; next_ <= last_ && p <= lastStart; ++next_) {
        // Queen numbers are positive and below 2^31: the unsigned form is the quicker one.
        p = std::to_chars(p, p + 10, static_cast<uint32_t>(next_)).ptr;
        *p++ = ',';
        p = std::to_chars(p, p + 11, x_[next_]).ptr;
        *p++ = ',';
        p = std::to_chars(p, p + 11, y_[next_]).ptr;
        *p++ = '\r';
        *p++ = '\n';
    }
    return static_cast<std::size_t>(p - buffer);
}
