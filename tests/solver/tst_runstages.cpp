// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <unistd.h>

#include <fstream>

#include "Chain.h"
#include "PermTables.h"
#include "RecordingHost.h"
#include "RunMemory.h"
#include "RunStages.h"
#include "ThirdStage.h"

namespace {

using Board = QueenArray;

// One queen in each row and column and none on a common diagonal.
bool ValidPlacement(int32_t n, const Board& X, const Board& Y)
{
    std::vector<char> column(static_cast<size_t>(n) + 1, 0), row(static_cast<size_t>(n) + 1, 0);
    for (int32_t q = 1; q <= n; ++q) {
        if (X[q] < 1 || X[q] > n || Y[q] < 1 || Y[q] > n || column[X[q]] != 0 || row[Y[q]] != 0) {
            return false;
        }
        column[X[q]] = 1;
        row[Y[q]] = 1;
    }
    return !CheckDiagonals(n, X, Y);
}

uint64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0;
    uint64_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

bool ChainSolvable(int32_t n)
{
    static const QList<int> blockRemainders = {2,  3,  4,  5,  8,  9,  14, 15, 24, 25, 26, 27,
                                               32, 33, 34, 35, 44, 45, 50, 51, 54, 55, 56, 57};
    return !blockRemainders.contains(n % 60);
}

}  // namespace

class TestRunStages : public QObject {
    Q_OBJECT

private:
    PermTables tables;

private slots:
    void initTestCase()
    {
        NullSolverHost host;
        BuildPermTables(tables, host);
    }

    // Every run ends with a valid placement, from the stage its n calls for.
    void everyRunPlaces()
    {
        NullSolverHost host;
        for (int32_t n = 6; n <= 300; ++n) {
            Board X(n + 1, 0), Y(n + 1, 0);
            RunStats st;
            QCOMPARE(RunStages(n, X, Y, tables, host, &st), RunOutcome::Found);
            QVERIFY2(ValidPlacement(n, X, Y), qPrintable(QString("n = %1").arg(n)));
            if (ChainSolvable(n)) {
                QCOMPARE(st.stage, Stage::Chain);
                QCOMPARE(st.pass, 0);
            } else {
                QVERIFY(st.stage == Stage::Block || st.stage == Stage::Third);
                QVERIFY(st.pass == 1 || st.pass == 2);
            }
            if (n > 152) {
                QVERIFY(st.stage != Stage::Block);
            }
        }
    }

    void thirdStageExamples_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("columns");
        QTest::newRow("8 (n mod 6 = 2)") << 8 << "2 4 6 8 3 1 7 5";
        QTest::newRow("9 (n mod 6 = 3)") << 9 << "4 6 8 2 5 7 9 1 3";
        QTest::newRow("10") << 10 << "2 4 6 8 10 1 3 5 7 9";
        QTest::newRow("14 (n mod 6 = 2)") << 14 << "2 4 6 8 10 12 14 3 1 7 9 11 13 5";
        QTest::newRow("15 (n mod 6 = 3)") << 15 << "4 6 8 10 12 14 2 5 7 9 11 13 15 1 3";
    }
    void thirdStageExamples()
    {
        QFETCH(int, n);
        QFETCH(QString, columns);
        Board X(n + 1, 0), Y(n + 1, 0);
        LayThirdStage(n, X, Y);
        QStringList parts;
        for (int32_t r = 1; r <= n; ++r) {
            QCOMPARE(Y[r], r);
            parts << QString::number(X[r]);
        }
        QCOMPARE(parts.join(' '), columns);
    }

    void thirdStageAlwaysValid()
    {
        NullSolverHost host;
        for (int32_t n = 6; n <= 3000; ++n) {
            Board X(n + 1, 0), Y(n + 1, 0);
            QCOMPARE(RunThirdStage(n, X, Y, host), BoardCheck::Clear);
            QVERIFY2(ValidPlacement(n, X, Y), qPrintable(QString("n = %1").arg(n)));
        }
    }

    // Above 1000 a board the chain construction cannot solve skips the block search.
    void largeBoardSkipsBlockSearch()
    {
        const int32_t n = 1004;  // 1004 mod 60 = 44
        RecordingHost host;
        Board X(n + 1, 0), Y(n + 1, 0);
        RunStats st;
        QCOMPARE(RunStages(n, X, Y, tables, host, &st), RunOutcome::Found);
        QCOMPARE(st.stage, Stage::Third);
        QCOMPARE(st.pass, 0);
        QVERIFY(host.labelLog.empty());
        QVERIFY(ValidPlacement(n, X, Y));
    }

    // A block-search run shows lblIskluchenie and the countdown, and hides lblInfo at the end.
    void blockSearchLabels()
    {
        RecordingHost host;
        Board X(9, 0), Y(9, 0);
        RunStats st;
        QCOMPARE(RunStages(8, X, Y, tables, host, &st), RunOutcome::Found);
        QCOMPARE(st.stage, Stage::Block);
        QCOMPARE(st.pass, 1);
        QCOMPARE(st.lastCountdown, 238);
        QCOMPARE(st.nodes, uint64_t{4});
        QCOMPARE(host.labelLog.front(), std::string("caption:"));
        QCOMPARE(host.labelLog[1], std::string("visible:1"));
        QCOMPARE(host.labelLog[2], std::string("iskluchenie"));
        QCOMPARE(host.labelLog.back(), std::string("visible:0"));
    }

    void stops_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pump");  // 0: set before the run
        QTest::addColumn<int>("stage");
        QTest::newRow("1000, before the run") << 1000 << 0 << static_cast<int>(Stage::Chain);
        QTest::newRow("1000, in the chain") << 1000 << 1 << static_cast<int>(Stage::Chain);
        QTest::newRow("62, in the block search") << 62 << 5000 << static_cast<int>(Stage::Block);
        QTest::newRow("62, in pass 2") << 62 << 3000000 << static_cast<int>(Stage::Block);
        QTest::newRow("1004 (exhausted), in the chain") << 1004 << 1 << static_cast<int>(Stage::Chain);
    }
    void stops()
    {
        QFETCH(int, n);
        QFETCH(int, pump);
        QFETCH(int, stage);
        RecordingHost host;
        host.flag = pump == 0;
        host.stopAtPump = static_cast<uint64_t>(pump);
        Board X(n + 1, 0), Y(n + 1, 0);
        RunStats st;
        QCOMPARE(RunStages(n, X, Y, tables, host, &st), RunOutcome::Stopped);
        QCOMPARE(static_cast<int>(st.stage), stage);
    }

    // Inside a run the third stage pumps while it lays the queens and while it tests them, and a
    // stop raised in either ends it.
    void thirdStageStops_data()
    {
        QTest::addColumn<int>("stopAtPump");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("pumps");
        // 5 slices of rows: 4 pumps while laying (none after the last row), 4 while testing.
        QTest::newRow("no stop") << 0 << static_cast<int>(BoardCheck::Clear) << 8;
        QTest::newRow("stop while laying") << 1 << static_cast<int>(BoardCheck::Stopped) << 1;
        QTest::newRow("stop in the last pump of laying") << 4 << static_cast<int>(BoardCheck::Stopped) << 4;
        QTest::newRow("stop while testing") << 5 << static_cast<int>(BoardCheck::Stopped) << 5;
    }
    void thirdStageStops()
    {
        QFETCH(int, stopAtPump);
        const auto n = static_cast<int32_t>(5 * kThirdStagePumpGate);  // n mod 6 = 2
        RecordingHost host;
        host.stopAtPump = static_cast<uint64_t>(stopAtPump);
        Board X(n + 1, 0), Y(n + 1, 0);
        QTEST(static_cast<int>(RunThirdStage(n, X, Y, host)), "result");
        QTEST(static_cast<int>(host.pumps), "pumps");
        if (stopAtPump == 0) {
            Board X2(n + 1, 0), Y2(n + 1, 0);
            LayThirdStage(n, X2, Y2);
            QVERIFY(X == X2 && Y == Y2);
        }
    }

    // A stop raised once the chain construction is done ends a run in the third stage as stopped:
    // no placement is reported.
    void stopInTheThirdStage()
    {
        const int32_t n = 100004;  // n mod 60 = 44: the chain construction is exhausted
        RecordingHost chainOnly;
        Board X(n + 1, 0), Y(n + 1, 0);
        QCOMPARE(RunChain(n, X, Y, tables, chainOnly), ChainOutcome::Exhausted);
        RecordingHost host;
        host.stopAtPump = chainOnly.pumps + 1;
        Board X2(n + 1, 0), Y2(n + 1, 0);
        RunStats st;
        QCOMPARE(RunStages(n, X2, Y2, tables, host, &st), RunOutcome::Stopped);
        QCOMPARE(st.stage, Stage::Third);
        QCOMPARE(host.pumps, chainOnly.pumps + 1);
    }

    // A released array is empty, its bytes are no longer counted as held, and its pages went back
    // to the system a slice at a time.
    void releaseInSlices()
    {
        const size_t count = size_t{25} << 20;  // 100 MB
        Board X(count);
        std::fill(X.begin(), X.end(), 7);
        const uint64_t held = ZeroPageBytesHeld();
        const uint64_t residentBefore = ResidentBytes();
        RecordingHost host;
        ReleaseQueenArray(X, host);
        QVERIFY(X.empty());
        QCOMPARE(X.capacity(), size_t{0});
        QCOMPARE(ZeroPageBytesHeld(), held - count * sizeof(int32_t));
        QVERIFY2(host.pumps >= 10, qPrintable(QString::number(host.pumps)));
        QVERIFY(ResidentBytes() + count * sizeof(int32_t) * 9 / 10 <= residentBefore);
    }

    void tooFewQueens()
    {
        NullSolverHost host;
        Board X(6, 0), Y(6, 0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RunStages(5, X, Y, tables, host));
    }

    void memoryCheck()
    {
        // FerzX, FerzY and the final check's bitsets: at most 12 bytes a queen past the allowance.
        const uint64_t base = RunMemoryBytes(0);
        QVERIFY(RunMemoryBytes(100'000'000) - base <= uint64_t{12} * 100'000'000);
        QVERIFY(RunMemoryBytes(100'000'000) - base >= uint64_t{8} * 100'000'000);
        QVERIFY(EnoughMemoryForRun(1000));
        QVERIFY(!EnoughMemoryForRun(int64_t{1} << 60));
    }
};

QTEST_APPLESS_MAIN(TestRunStages)
#include "tst_runstages.moc"
