// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldModel.h"
#include "FuzzChecks.h"

#include "SeqInput.h"
#include "SolutionFile.h"

#include <string_view>
#include <vector>

namespace {
struct Outcome {
    int e = 0;
    int32_t KolFerzej = 0;
    QueenArray FerzX;
    QueenArray FerzY;
};

std::string Where(const char* what, std::size_t index)
{
    return std::string(what) + " at index " + std::to_string(index);
}

// What the reading rules make of the bytes: records of three numbers, the k-th numbered k, a
// coordinate that cannot be read left at 0; the arrays start empty and end at index k after
// record k.
Outcome Expected(std::string_view bytes)
{
    Outcome out;
    FieldModel fields(bytes);
    while (!fields.AtEnd()) {
        const std::optional<int64_t> r = fields.Number(INT32_MIN, INT32_MAX);
        ++out.KolFerzej;
        if (r != out.KolFerzej) {
            out.e = kOutOfSequence;
            return out;
        }
        const auto k = std::size_t(out.KolFerzej);
        out.FerzX.resize(k + 1);
        out.FerzY.resize(k + 1);
        out.FerzX[k] = int32_t(fields.Number(INT32_MIN, INT32_MAX).value_or(0));
        out.FerzY[k] = int32_t(fields.Number(INT32_MIN, INT32_MAX).value_or(0));
    }
    return out;
}

// The promises that hold whatever the bytes: the count and the arrays' sizes agree, index 0 is
// never written, a rejected file holds exactly the records before the one that broke the sequence.
std::string CheckShape(const Outcome& got)
{
    if (got.e != 0 && got.e != kOutOfSequence)
        return "error number " + std::to_string(got.e);
    if (got.FerzX.size() != got.FerzY.size())
        return "FerzX and FerzY differ in size";
    if (got.KolFerzej < (got.e == 0 ? 0 : 1))
        return "KolFerzej " + std::to_string(got.KolFerzej);
    // Accepted: indices 0..KolFerzej. Rejected: 0..KolFerzej-1, the queens before the bad record.
    const std::size_t held = std::size_t(got.KolFerzej) - (got.e == 0 ? 0 : 1);
    const std::size_t size = held == 0 ? 0 : held + 1;
    if (got.FerzX.size() != size)
        return "arrays of " + std::to_string(got.FerzX.size()) + " elements for KolFerzej " +
            std::to_string(got.KolFerzej) + (got.e == 0 ? " (accepted)" : " (rejected)");
    if (size > 0 && (got.FerzX[0] != 0 || got.FerzY[0] != 0))
        return "index 0 was written";
    return {};
}

// The reader over the bytes handed over `window` at a time (0: all at once), into arrays that
// held an earlier placement.
Outcome Read(std::string_view bytes, std::size_t window, const QueenArray& earlierX, const QueenArray& earlierY)
{
    Outcome got{0, -5, earlierX, earlierY};
    SeqInput in;
    in.OpenBytes(std::string(bytes), window);
    got.e = ReadSolution(in, got.KolFerzej, got.FerzX, got.FerzY);
    return got;
}

std::string Compare(const Outcome& got, const Outcome& want, const char* whose)
{
    const std::string from = std::string(", ") + whose + " give ";
    if (got.e != want.e)
        return "result " + std::to_string(got.e) + from + std::to_string(want.e);
    if (got.KolFerzej != want.KolFerzej)
        return "KolFerzej " + std::to_string(got.KolFerzej) + from + std::to_string(want.KolFerzej);
    if (got.FerzX.size() != want.FerzX.size())
        return "arrays of " + std::to_string(got.FerzX.size()) + " elements" + from + std::to_string(want.FerzX.size());
    for (std::size_t i = 0; i < want.FerzX.size(); ++i) {
        if (got.FerzX[i] != want.FerzX[i])
            return Where("FerzX differs", i) + " from what " + whose + " give";
        if (got.FerzY[i] != want.FerzY[i])
            return Where("FerzY differs", i) + " from what " + whose + " give";
    }
    return {};
}
}  // namespace

std::string CheckSolutionReader(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Outcome whole = Read(bytes, 0, {}, {});
    std::string broken = CheckShape(whole);
    if (broken.empty() && bytes.size() < seqfile::kMaxFieldBytes)
        broken = Compare(whole, Expected(bytes), "the rules");
    // Whatever the arrays held before, and however the bytes arrive (a file comes in pieces, and
    // a field may be cut anywhere), the reading is the same.
    const QueenArray earlierX{-11, 1, 5, 8, 6, 3, 7, 2, 4, INT32_MAX};
    const QueenArray earlierY{-12, 1, 2, 3, 4, 5, 6, 7, 8, INT32_MIN};
    for (const std::size_t window : {1, 2, 3, 7, 64}) {
        if (!broken.empty())
            break;
        broken = Compare(Read(bytes, window, earlierX, earlierY), whole, "the whole bytes at once");
    }
    return broken;
}
