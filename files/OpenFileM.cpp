// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OpenFileM.h"

#include "FileCommand.h"
#include "SeqFile.h"

#include <limits>
#include <new>
#include <utility>

namespace {
constexpr int32_t kLargestDrawn = 1000;
// How many records pass between two calls of keepLoading: a fraction of a millisecond of reading.
constexpr int32_t kRecordsPerCheck = 4096;

QString OpenErrorText(int16_t LangIndex, int e, const QString& path)
{
    if (e == kOutOfSequence)
        return LangIndex == 0 ? QStringLiteral("В файле найдена ошибка.") : QStringLiteral("In The file found error.");
    if (e == seqfile::kFileNotFound)
        return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» не найден.")
                              : QStringLiteral("File «") + path + QStringLiteral("» not found.");
    return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» открыть не возможно.")
                          : QStringLiteral("File «") + path + QStringLiteral("» can not be opened.");
}

// The most records that `bytes` bytes can hold: record k takes at least the digits of k, and
// every record but the last one delimiter after each of its three fields.
std::size_t MostRecords(uint64_t bytes)
{
    const uint64_t limit = uint64_t(std::numeric_limits<int32_t>::max());
    uint64_t left = bytes + 3;  // the last record's delimiters may be missing
    uint64_t records = 0;
    uint64_t count = 9;  // numbers of this many digits
    for (uint64_t digits = 1; records < limit; ++digits, count *= 10) {
        const uint64_t each = digits + 3;
        if (left / each < count)
            return std::size_t(std::min(limit, records + left / each));
        left -= count * each;
        records += count;
    }
    return std::size_t(limit);
}

// The arrays' storage taken at once for the most records the input can hold. Pages that are never
// written cost no memory, so a long file is read without the copies of growing arrays and with
// no more memory than its queens need. Where so much cannot be had, the arrays grow as they go.
void ReserveFor(const SeqInput& in, QueenArray& FerzX, QueenArray& FerzY)
{
    const std::size_t elements = MostRecords(in.Size()) + 1;
    try {
        FerzX.reserve(elements);
        FerzY.reserve(elements);
    } catch (const std::bad_alloc&) {
    }
}
}  // namespace

int ReadSolution(SeqInput& in, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY,
                 const std::function<bool()>& keepLoading)
{
    KolFerzej = 0;
    FerzX = QueenArray();
    FerzY = QueenArray();
    int32_t r = 0;
    try {
        ReserveFor(in, FerzX, FerzY);
        while (!in.Eof()) {
            in.InputInt32(r);
            // No record number can follow the largest count; the sum below must not wrap.
            if (KolFerzej == std::numeric_limits<int32_t>::max())
                return kOutOfSequence;
            ++KolFerzej;
            if (KolFerzej != r)
                return kOutOfSequence;
            const auto k = std::size_t(KolFerzej);
            // Fresh zeroed storage: a field that cannot be read leaves its element at 0.
            FerzX.resize(k + 1);
            FerzY.resize(k + 1);
            in.InputInt32(FerzX[k]);
            in.InputInt32(FerzY[k]);
            if (KolFerzej % kRecordsPerCheck == 0 && keepLoading && !keepLoading())
                return kLoadAbandoned;
        }
    } catch (const std::bad_alloc&) {
        return seqfile::kOutOfMemory;
    }
    // Also a load shorter than one check ends as the window wants.
    if (keepLoading && !keepLoading())
        return kLoadAbandoned;
    return seqfile::kOk;
}

int ReadSolutionFile(const QString& path, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY,
                     const std::function<bool()>& keepLoading)
{
    KolFerzej = 0;
    FerzX = QueenArray();
    FerzY = QueenArray();
    SeqInput in;
    int e = in.Open(path);
    if (e == seqfile::kOk)
        e = ReadSolution(in, KolFerzej, FerzX, FerzY, keepLoading);
    in.Close();
    return e;
}

void OpenFile(const FilesEnv& env, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY, const BoardHooks& board)
{
    RunFileCommand(env, 0, QString(), QStringLiteral("txt"), [&](const QString& path) {
        // Read beside the placement on show, so that whatever goes wrong leaves it whole.
        int32_t count = 0;
        QueenArray x;
        QueenArray y;
        if (board.Reading)
            board.Reading(true);
        const int e = ReadSolutionFile(path, count, x, y, board.KeepLoading);
        if (board.Reading)
            board.Reading(false);
        if (e == kLoadAbandoned)
            return QString();
        if (e != seqfile::kOk)
            return OpenErrorText(env.LangIndex, e, path);
        if (count < 1)
            return QString();
        KolFerzej = count;
        FerzX = std::move(x);
        FerzY = std::move(y);
        board.NewPole();
        if (KolFerzej > kLargestDrawn)
            return board.NoDoskaText();
        for (int32_t i = 1; i <= KolFerzej; ++i)
            board.UstanovkaFerzja(FerzX[std::size_t(i)], FerzY[std::size_t(i)]);
        return QString();
    });
}
