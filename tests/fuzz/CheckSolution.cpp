#include "FieldModel.h"
#include "FuzzChecks.h"

#include "OpenFileM.h"
#include "SeqFile.h"

#include <string_view>
#include <vector>

namespace {
constexpr int kOutOfSequence = -1;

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

// What the reading rules make of the bytes: records of three numbers, the k-th numbered k, each
// record's element cleared before its coordinates are read, a failed coordinate left at 0.
Outcome Expected(std::string_view bytes, const QueenArray& earlierX, const QueenArray& earlierY)
{
    Outcome out{0, 0, earlierX, earlierY};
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
// never written, a rejected file keeps exactly the records before the one that broke the sequence.
std::string CheckShape(const Outcome& got, const QueenArray& earlierX, const QueenArray& earlierY)
{
    if (got.e != 0 && got.e != kOutOfSequence)
        return "error number " + std::to_string(got.e);
    if (got.FerzX.size() != got.FerzY.size())
        return "FerzX and FerzY differ in size";
    // Index 0 keeps its earlier value, or starts at 0 in arrays that were empty.
    const int32_t zeroX = earlierX.empty() ? 0 : earlierX[0];
    const int32_t zeroY = earlierY.empty() ? 0 : earlierY[0];
    if (!got.FerzX.empty() && (got.FerzX[0] != zeroX || got.FerzY[0] != zeroY))
        return "index 0 was written";
    if (got.KolFerzej < (got.e == 0 ? 0 : 1))
        return "KolFerzej " + std::to_string(got.KolFerzej);
    const bool nothingTaken = got.KolFerzej == (got.e == 0 ? 0 : 1);
    if (nothingTaken) {
        if (got.FerzX != earlierX || got.FerzY != earlierY)
            return "the earlier placement changed though no record was taken";
        return {};
    }
    // Accepted: indices 0..KolFerzej. Rejected: 0..KolFerzej-1, the queens before the bad record.
    const std::size_t size = std::size_t(got.KolFerzej) + (got.e == 0 ? 1 : 0);
    if (got.FerzX.size() != size)
        return "arrays of " + std::to_string(got.FerzX.size()) + " elements for KolFerzej "
               + std::to_string(got.KolFerzej) + (got.e == 0 ? " (accepted)" : " (rejected)");
    return {};
}

std::string CheckFrom(std::string_view bytes, const QueenArray& earlierX,
                      const QueenArray& earlierY)
{
    Outcome got{0, -5, earlierX, earlierY};
    SeqInput in;
    in.OpenBytes(QByteArray(bytes.data(), qsizetype(bytes.size())));
    got.e = ReadSolution(in, got.KolFerzej, got.FerzX, got.FerzY);

    std::string broken = CheckShape(got, earlierX, earlierY);
    if (!broken.empty() || bytes.size() >= seqfile::kMaxFieldBytes)
        return broken;

    const Outcome want = Expected(bytes, earlierX, earlierY);
    if (got.e != want.e)
        return "result " + std::to_string(got.e) + ", the rules give " + std::to_string(want.e);
    if (got.KolFerzej != want.KolFerzej)
        return "KolFerzej " + std::to_string(got.KolFerzej) + ", the rules give " + std::to_string(want.KolFerzej);
    if (got.FerzX.size() != want.FerzX.size())
        return "arrays of " + std::to_string(got.FerzX.size()) + " elements, the rules give "
               + std::to_string(want.FerzX.size());
    for (std::size_t i = 0; i < want.FerzX.size(); ++i) {
        if (got.FerzX[i] != want.FerzX[i])
            return Where("FerzX differs from the rules", i);
        if (got.FerzY[i] != want.FerzY[i])
            return Where("FerzY differs from the rules", i);
    }
    return {};
}
}  // namespace

std::string CheckSolutionReader(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The arrays as the program starts (empty), and an earlier placement longer than most inputs
    // so that cutting it down is seen too.
    std::string broken = CheckFrom(bytes, {}, {});
    if (broken.empty())
        broken = CheckFrom(bytes, {-11, 1, 5, 8, 6, 3, 7, 2, 4, INT32_MAX}, {-12, 1, 2, 3, 4, 5, 6, 7, 8, INT32_MIN});
    return broken;
}
