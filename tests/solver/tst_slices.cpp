// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The passes over a huge placement shared out over threads: the slices, the calling thread's pumps
// and stops while the workers run, and the boards laid and tested that way against one slice.
#include <QtTest>

#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "Chain.h"
#include "PermTables.h"
#include "RecordingHost.h"
#include "RunStages.h"
#include "Slices.h"
#include "ThirdStage.h"

namespace {

using Clock = std::chrono::steady_clock;

// Slices of a few rows, so that small boards are cut as huge ones are.
constexpr SliceSettings kManySlices{5, 7};
constexpr SliceSettings kOneSlice{1, 7};

// Whether `done` comes true within a few seconds (a broken pass fails instead of hanging).
template <typename Done>
bool Within(Done&& done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// The VmFlags line of the mapping that holds `address`, from /proc/self/smaps.
std::string MappingFlags(const void* address)
{
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t from = 0;
        uintptr_t to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2) {
            inside = at >= from && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

}  // namespace

class TestSlices : public QObject {
    Q_OBJECT

private:
    PermTables tables;

private slots:
    void initTestCase()
    {
        NullSolverHost host;
        BuildPermTables(tables, host);
    }
    void cleanup() { SetSliceSettings(SliceSettings{}); }

    // The slices cover the rows in order, without a gap or an overlap, and differ by a row at most.
    void slicesCoverTheRows_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<int>("count");
        QTest::newRow("one row, one slice") << qint64(1) << qint64(1) << 1;
        QTest::newRow("ten rows in three") << qint64(1) << qint64(10) << 3;
        QTest::newRow("a row each") << qint64(1) << qint64(7) << 7;
        QTest::newRow("from row 5, fifteen") << qint64(5) << qint64(1000003) << 15;
        QTest::newRow("all of 32 bits") << qint64(1) << qint64(2147483647) << 15;
    }
    void slicesCoverTheRows()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(int, count);
        int64_t next = first;
        int64_t shortest = INT64_MAX;
        int64_t longest = 0;
        for (int k = 0; k < count; ++k) {
            const Slice slice = SliceOf(first, last, count, k);
            QCOMPARE(slice.first, next);
            QVERIFY(slice.last >= slice.first);
            shortest = std::min(shortest, slice.last - slice.first + 1);
            longest = std::max(longest, slice.last - slice.first + 1);
            next = slice.last + 1;
        }
        QCOMPARE(next, last + 1);
        QVERIFY(longest - shortest <= 1);
    }

    void sliceCount()
    {
        SetSliceSettings(SliceSettings{4, 100});
        QCOMPARE(SliceCount(1), 1);
        QCOMPARE(SliceCount(199), 1);
        QCOMPARE(SliceCount(200), 2);
        QCOMPARE(SliceCount(int64_t{1} << 40), 4);
        // One for each processor this process may run on.
        SetSliceSettings(SliceSettings{0, 1});
        const int all = SliceCount(int64_t{1} << 40);
        QVERIFY(all >= 1 && all <= static_cast<int>(std::thread::hardware_concurrency()));
    }

    // While the workers run, the calling thread pumps, and it alone calls the host: the workers
    // here wait until they have seen several pumps.
    void callerPumpsWhileWorkersRun()
    {
        std::atomic<uint64_t> pumped{0};
        struct CountingHost : RecordingHost {
            std::atomic<uint64_t>* seen = nullptr;
            void DoEvents() override
            {
                RecordingHost::DoEvents();
                seen->store(pumps);
            }
        } counting;
        counting.seen = &pumped;
        std::atomic<int> waited{0};
        std::atomic<int> ran{0};
        std::atomic<bool> otherThread{true};
        const auto caller = std::this_thread::get_id();
        const bool complete = RunSliced(1, 1000, 4, counting, true, [&](int, Slice, SliceGate&) {
            if (std::this_thread::get_id() == caller) {
                otherThread = false;
            }
            waited += Within([&] { return pumped.load() >= 5; }) ? 1 : 0;
            ++ran;
        });
        QVERIFY(complete);
        QCOMPARE(ran.load(), 4);
        QCOMPARE(waited.load(), 4);
        QVERIFY(otherThread);
        QVERIFY(!counting.foreignCall);
    }

    // A stop raised in one of the calling thread's pumps cancels the workers, which see it at their
    // gates; without `stoppable` the flag is left to the caller.
    void stopCancelsTheWorkers_data()
    {
        QTest::addColumn<bool>("stoppable");
        QTest::newRow("stoppable") << true;
        QTest::newRow("not stoppable") << false;
    }
    void stopCancelsTheWorkers()
    {
        QFETCH(bool, stoppable);
        RecordingHost host;
        host.stopAtPump = 2;
        std::atomic<int> cancelled{0};
        std::atomic<int> finished{0};
        const bool complete = RunSliced(1, 100, 3, host, stoppable, [&](int, Slice, SliceGate& gate) {
            // Goes on until cancelled, or for a while when it cannot be.
            const auto end = Clock::now() + std::chrono::milliseconds(stoppable ? 10000 : 30);
            while (Clock::now() < end) {
                if (!gate.Next()) {
                    ++cancelled;
                    return;
                }
                std::this_thread::yield();
            }
            ++finished;
        });
        QCOMPARE(complete, !stoppable);
        QCOMPARE(cancelled.load(), stoppable ? 3 : 0);
        QCOMPARE(finished.load(), stoppable ? 0 : 3);
        QVERIFY(host.pumps >= 2);
        QVERIFY(!host.foreignCall);
    }

    // Cut into slices, a run lays and tests exactly the board that one slice gives, in every stage
    // that lays a huge board: chain orders of several remainders and the third stage's three forms.
    void slicedRunsMatchOneSlice_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("stage");
        const int chain = static_cast<int>(Stage::Chain);
        const int third = static_cast<int>(Stage::Third);
        QTest::newRow("order 1") << 60007 << chain;
        QTest::newRow("order 3") << 60039 << chain;
        QTest::newRow("order 4") << 60001 << chain;
        QTest::newRow("order 6") << 60013 << chain;
        QTest::newRow("order 19") << 60006 << chain;
        QTest::newRow("order 21") << 60038 << chain;
        QTest::newRow("order 22") << 60000 << chain;
        QTest::newRow("order 24") << 60040 << chain;
        QTest::newRow("third stage, n mod 6 = 2") << 60044 << third;
        QTest::newRow("third stage, n mod 6 = 3") << 60045 << third;
        QTest::newRow("third stage, n mod 6 = 4") << 60004 << third;
        QTest::newRow("third stage, n mod 6 = 1") << 60025 << third;
        QTest::newRow("third stage, n mod 6 = 0") << 60024 << third;
        QTest::newRow("third stage, n mod 6 = 5") << 60005 << third;
    }
    void slicedRunsMatchOneSlice()
    {
        QFETCH(int, n);
        QFETCH(int, stage);
        QueenArray X1(n + 1), Y1(n + 1), X2(n + 1), Y2(n + 1);
        RecordingHost one;
        RunStats st1;
        SetSliceSettings(kOneSlice);
        QCOMPARE(RunStages(n, X1, Y1, tables, one, &st1), RunOutcome::Found);
        QCOMPARE(static_cast<int>(st1.stage), stage);
        RecordingHost many;
        RunStats st2;
        SetSliceSettings(kManySlices);
        QCOMPARE(RunStages(n, X2, Y2, tables, many, &st2), RunOutcome::Found);
        QCOMPARE(static_cast<int>(st2.stage), stage);
        QVERIFY(X1 == X2);
        QVERIFY(Y1 == Y2);
        QVERIFY(!many.foreignCall);
    }

    // A stop raised while a huge board is laid in slices ends the run with rows 1..stopRow laid.
    void stopWhileLayingSlices()
    {
        const int32_t n = 200040;  // order 24
        SetSliceSettings(SliceSettings{4, 1000});
        QueenArray X1(n + 1), Y1(n + 1), X2(n + 1), Y2(n + 1);
        NullSolverHost free;
        QCOMPARE(RunChain(n, X1, Y1, tables, free), ChainOutcome::Found);
        RecordingHost host;
        host.stopAtPump = 1;
        ChainStats st;
        QCOMPARE(RunChain(n, X2, Y2, tables, host, &st), ChainOutcome::Stopped);
        QVERIFY(st.stopRow >= 0 && st.stopRow <= n);
        QVERIFY(std::equal(X1.begin(), X1.begin() + st.stopRow + 1, X2.begin()));
        QVERIFY(std::equal(Y1.begin(), Y1.begin() + st.stopRow + 1, Y2.begin()));
        QVERIFY(!host.foreignCall);
    }

    // Storage of a huge page and more asks for huge pages, where the system has them, and starts
    // at a huge-page boundary; it reads as zeros either way.
    void largeArraysAskForHugePages()
    {
        QueenArray X(size_t{3} << 20);
        QCOMPARE(reinterpret_cast<uintptr_t>(X.data()) % (uintptr_t{2} << 20), uintptr_t{0});
        QVERIFY(std::all_of(X.begin(), X.end(), [](int32_t v) { return v == 0; }));
        std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
        std::string modes;
        std::getline(setting, modes);
        if (modes.empty() || modes.find("[never]") != std::string::npos) {
            QSKIP("this system gives no transparent huge pages");
        }
        const std::string flags = MappingFlags(X.data());
        QVERIFY2(flags.find(" hg") != std::string::npos, flags.c_str());
        // A small array stays with the ordinary allocator.
        QueenArray small(1000);
        QVERIFY(MappingFlags(small.data()).find(" hg") == std::string::npos);
    }
};

QTEST_APPLESS_MAIN(TestSlices)
#include "tst_slices.moc"
