// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <random>

#include "Chain.h"
#include "ChainReference.h"
#include "PermTables.h"
#include "RecordingHost.h"
#include "Slices.h"
#include "ThirdStage.h"

namespace {

using Board = QueenArray;

// Columns by row 1..n of a chain board (queen r stands in row r).
QString Columns(int32_t n, const Board& X)
{
    QStringList parts;
    for (int32_t r = 1; r <= n; ++r) {
        parts << QString::number(X[r]);
    }
    return parts.join(' ');
}

}  // namespace

class TestChain : public QObject {
    Q_OBJECT

private:
    PermTables tables;

    static void Slicings()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("minRows");
        QTest::newRow("one slice") << 1 << 1;
        QTest::newRow("slices of a few queens") << 4 << 3;
    }

private slots:
    void initTestCase()
    {
        NullSolverHost host;
        BuildPermTables(tables, host);
    }
    void cleanup() { SetSliceSettings(SliceSettings{}); }

    // Hand-made boards: the linear test must give the pair loop's Boolean, off-board values included.
    void checkDiagonalsCases_data()
    {
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<QList<int>>("ys");
        QTest::addColumn<bool>("attack");
        QTest::newRow("n = 8, order 1: rows 1 and 8")
            << QList<int>{1, 5, 2, 6, 3, 7, 4, 8} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << true;
        QTest::newRow("n = 10, order 19")
            << QList<int>{4, 8, 1, 5, 9, 2, 6, 10, 3, 7} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << false;
        QTest::newRow("anti-diagonal pair") << QList<int>{1, 3} << QList<int>{2, 1} << false;
        QTest::newRow("falling diagonal") << QList<int>{1, 2} << QList<int>{2, 1} << true;
        QTest::newRow("one square twice") << QList<int>{2, 2} << QList<int>{1, 1} << true;
        QTest::newRow("one column, no diagonal") << QList<int>{1, 1} << QList<int>{1, 2} << false;
        QTest::newRow("one row, no diagonal") << QList<int>{1, 2} << QList<int>{2, 2} << false;
        QTest::newRow("off the board, clash") << QList<int>{-5, 1000000} << QList<int>{-5, 1000000} << true;
        QTest::newRow("off the board, none") << QList<int>{-5, 1000000} << QList<int>{0, 7} << false;
        QTest::newRow("extremes of 32 bits")
            << QList<int>{INT32_MIN, INT32_MAX, 0} << QList<int>{INT32_MIN, INT32_MAX, 1} << true;
        QTest::newRow("one queen") << QList<int>{1} << QList<int>{1} << false;
        QTest::newRow("no queen") << QList<int>{} << QList<int>{} << false;
    }
    void checkDiagonalsCases()
    {
        QFETCH(QList<int>, xs);
        QFETCH(QList<int>, ys);
        QFETCH(bool, attack);
        const auto n = static_cast<int32_t>(xs.size());
        Board X{0}, Y{0};
        X.insert(X.end(), xs.begin(), xs.end());
        Y.insert(Y.end(), ys.begin(), ys.end());
        QCOMPARE(CheckDiagonalsPairs(n, X, Y), attack);
        QCOMPARE(CheckDiagonals(n, X, Y), attack);
    }

    // The test of a board cut into slices of a few queens, as a huge board is cut over the
    // processors, must give the answer of one pass: runs cut at the slices' borders are joined again.
    void checkDiagonalsMatchesPairLoop_data() { Slicings(); }
    void checkDiagonalsMatchesPairLoop()
    {
        QFETCH(int, threads);
        QFETCH(int, minRows);
        SetSliceSettings(SliceSettings{threads, minRows});
        std::mt19937 rng(20240501);
        for (int round = 0; round < 3000; ++round) {
            const int32_t n = 2 + static_cast<int32_t>(rng() % 30);
            const bool offBoard = round % 5 == 0;
            Board X(n + 1, 0), Y(n + 1, 0);
            std::vector<int32_t> perm(n);
            std::iota(perm.begin(), perm.end(), 1);
            std::shuffle(perm.begin(), perm.end(), rng);
            for (int32_t i = 1; i <= n; ++i) {
                // Mostly permutation boards, as the searches make, some with repeats or off-board values.
                X[i] = round % 3 == 0 ? 1 + static_cast<int32_t>(rng() % n) : perm[i - 1];
                Y[i] = i;
                if (offBoard && i == n) {
                    X[i] = -static_cast<int32_t>(rng() % 50);
                }
            }
            QCOMPARE(CheckDiagonals(n, X, Y), CheckDiagonalsPairs(n, X, Y));
        }
    }

    // Boards made of a few runs of queens with constant steps, as the searches lay them, are decided
    // run by run; the answer must still be the pair loop's, also for long steps and runs of one queen.
    void checkDiagonalsOfFewRunsMatchesPairLoop_data() { Slicings(); }
    void checkDiagonalsOfFewRunsMatchesPairLoop()
    {
        QFETCH(int, threads);
        QFETCH(int, minRows);
        SetSliceSettings(SliceSettings{threads, minRows});
        std::mt19937 rng(20261220);
        int attacks = 0;
        for (int round = 0; round < 4000; ++round) {
            const int32_t n =
                round % 10 == 0 ? 1000 + static_cast<int32_t>(rng() % 2000) : 2 + static_cast<int32_t>(rng() % 60);
            const int32_t maxStep = round % 3 == 0 ? std::max(1, n / 3) : 4;
            Board X{0}, Y{0};
            if (round % 2 == 0) {
                // Chains of columns p, p + t, p + 2t, ... in consecutive rows, the starts 1..t in
                // some order: a board of t runs, free of attacks for some n and t.
                const int32_t t = 2 + static_cast<int32_t>(rng() % 6);
                std::vector<int32_t> starts(t);
                std::iota(starts.begin(), starts.end(), 1);
                std::shuffle(starts.begin(), starts.end(), rng);
                for (const int32_t p : starts) {
                    for (int32_t c = p; c <= n; c += t) {
                        X.push_back(c);
                        Y.push_back(static_cast<int32_t>(Y.size()));
                    }
                }
            }
            while (static_cast<int32_t>(X.size()) <= n) {
                const auto pick = [&rng](int32_t lo, int32_t hi) {
                    return lo + static_cast<int32_t>(rng() % static_cast<uint32_t>(hi - lo + 1));
                };
                int64_t x = pick(1, n);
                int64_t y = pick(1, n);
                const int32_t dx = pick(-maxStep, maxStep);
                const int32_t dy = pick(-maxStep, maxStep);
                int32_t length = pick(1, n);
                // Mostly on the board; sometimes a run walks off it.
                const bool mayLeave = rng() % 8 == 0;
                for (; length > 0 && static_cast<int32_t>(X.size()) <= n; --length) {
                    if (!mayLeave && (x < 1 || x > n || y < 1 || y > n)) {
                        break;
                    }
                    X.push_back(static_cast<int32_t>(x));
                    Y.push_back(static_cast<int32_t>(y));
                    x += dx;
                    y += dy;
                }
            }
            const bool attack = CheckDiagonalsPairs(n, X, Y);
            attacks += attack ? 1 : 0;
            QVERIFY2(CheckDiagonals(n, X, Y) == attack, qPrintable(QString("round %1, n = %2").arg(round).arg(n)));
        }
        // Both answers came up often enough to mean something.
        QVERIFY2(attacks > 200 && attacks < 4000 - 200, qPrintable(QString::number(attacks)));
    }

    void tooShortArraysAreRefused()
    {
        Board X(5, 0), Y(5, 0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CheckDiagonals(5, X, Y));
    }

    void workedExamples_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("columns");
        const int found = static_cast<int>(ChainOutcome::Found);
        const int exhausted = static_cast<int>(ChainOutcome::Exhausted);
        QTest::newRow("6") << 6 << found << 19 << "4 1 5 2 6 3";
        QTest::newRow("7") << 7 << found << 1 << "1 5 2 6 3 7 4";
        QTest::newRow("10") << 10 << found << 19 << "4 8 1 5 9 2 6 10 3 7";
        QTest::newRow("11") << 11 << found << 1 << "1 5 9 2 6 10 3 7 11 4 8";
        QTest::newRow("12") << 12 << found << 24 << "4 8 12 3 7 11 2 6 10 1 5 9";
        QTest::newRow("13") << 13 << found << 6 << "1 5 9 13 4 8 12 3 7 11 2 6 10";
        // Exhausted: the board of order 24 stays.
        QTest::newRow("8") << 8 << exhausted << 24 << "4 8 3 7 2 6 1 5";
        QTest::newRow("9") << 9 << exhausted << 24 << "4 8 3 7 2 6 1 5 9";
    }
    void workedExamples()
    {
        QFETCH(int, n);
        QFETCH(int, outcome);
        QFETCH(int, order);
        QFETCH(QString, columns);
        Board X(n + 1, 0), Y(n + 1, 0);
        NullSolverHost host;
        ChainStats st;
        QCOMPARE(static_cast<int>(RunChain(n, X, Y, tables, host, &st)), outcome);
        QCOMPARE(st.order, order);
        QCOMPARE(Columns(n, X), columns);
        for (int32_t r = 1; r <= n; ++r) {
            QCOMPARE(Y[r], r);
        }
    }

    // The first successful order depends only on n mod 60.
    void ordersByRemainder()
    {
        QMap<int, int> byRemainder;
        const QList<QPair<int, QList<int>>> table = {
            {1, {7, 11, 19, 23, 31, 43, 47, 59}},
            {3, {39}},
            {4, {1, 21}},
            {6, {13, 17, 29, 37, 41, 49, 53}},
            {19, {6, 10, 18, 22, 30, 42, 46, 58}},
            {21, {38}},
            {22, {0, 20}},
            {24, {12, 16, 28, 36, 40, 48, 52}},
            {0, {2, 3, 4, 5, 8, 9, 14, 15, 24, 25, 26, 27, 32, 33, 34, 35, 44, 45, 50, 51, 54, 55, 56, 57}}};
        for (const auto& [order, remainders] : table) {
            for (int r : remainders) {
                byRemainder[r] = order;
            }
        }
        QCOMPARE(byRemainder.size(), 60);
        int blockSearch = 0;
        NullSolverHost host;
        for (int32_t n = 6; n <= 1000; ++n) {
            Board X(n + 1, 0), Y(n + 1, 0);
            ChainStats st;
            const ChainOutcome outcome = RunChain(n, X, Y, tables, host, &st);
            const int expected = byRemainder[n % 60];
            QCOMPARE(outcome, expected == 0 ? ChainOutcome::Exhausted : ChainOutcome::Found);
            QCOMPARE(st.order, expected == 0 ? 24 : expected);
            blockSearch += outcome == ChainOutcome::Exhausted ? 1 : 0;
        }
        QCOMPARE(blockSearch, 396);
    }

    // Without a stop, the construction that skips failing boards leaves exactly what laying every
    // board queen by queen leaves.
    void matchesStepByStepConstruction()
    {
        NullSolverHost host;
        for (int32_t n = 4; n <= 700; ++n) {
            Board X1(n + 1, 0), Y1(n + 1, 0), X2(n + 1, 0), Y2(n + 1, 0);
            ChainStats s1, s2;
            const ChainOutcome fast = RunChain(n, X1, Y1, tables, host, &s1);
            const ChainOutcome reference = RunChainReference(n, X2, Y2, tables, host, &s2);
            QCOMPARE(fast, reference);
            QCOMPARE(s1.order, s2.order);
            QVERIFY2(X1 == X2 && Y1 == Y2, qPrintable(QString("n = %1").arg(n)));
        }
    }

    // A stop raised in the fast construction's m-th real pump lands where the step-by-step one,
    // stopped in the pump after the same extending queen, lands: same outcome, order and row, and
    // nothing is pumped once the stop is seen.
    void stopsLandLikeStepByStep_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pump");  // 0: flag already set when the construction starts
        QTest::newRow("7, set at entry") << 7 << 0;
        QTest::newRow("1000, set at entry") << 1000 << 0;
        QTest::newRow("7, first pump") << 7 << 1;
        QTest::newRow("10, first pump") << 10 << 1;
        QTest::newRow("1000 (order 24), first pump") << 1000 << 1;
        QTest::newRow("8 (exhausted), first pump") << 8 << 1;
        QTest::newRow("20000 (order 22), second pump") << 20000 << 2;
        QTest::newRow("20000, fifth pump") << 20000 << 5;
        QTest::newRow("12008 (exhausted), third pump") << 12008 << 3;
        // n - 4 = 4097 extending queens: the second pump follows the last one, so the board is
        // still tested and found.
        QTest::newRow("4101 (order 4), pump after the last queen") << 4101 << 2;
    }
    void stopsLandLikeStepByStep()
    {
        QFETCH(int, n);
        QFETCH(int, pump);
        RecordingHost fastHost;
        fastHost.flag = pump == 0;
        fastHost.stopAtPump = static_cast<uint64_t>(pump);
        Board X1(n + 1, 0), Y1(n + 1, 0), X2(n + 1, 0), Y2(n + 1, 0);
        ChainStats s1, s2;
        const ChainOutcome fast = RunChain(n, X1, Y1, tables, fastHost, &s1);

        RecordingHost refHost;
        refHost.flag = pump == 0;
        if (pump > 0) {
            // Every board before the laid one pumps n - 4 times; the laid board pumps at its
            // extending queens 0, G, 2G, ...
            refHost.stopAtPump = static_cast<uint64_t>(s1.order - 1) * static_cast<uint64_t>(n - 4) +
                static_cast<uint64_t>(pump - 1) * kChainPumpGate + 1;
        }
        const ChainOutcome reference = RunChainReference(n, X2, Y2, tables, refHost, &s2);
        QCOMPARE(fast, reference);
        QCOMPARE(s1.order, s2.order);
        QCOMPARE(s1.stopRow, s2.stopRow);
        if (pump == 2 && n == 4101) {
            QCOMPARE(fast, ChainOutcome::Found);
            QVERIFY(X1 == X2);
            QVERIFY(Y1 == Y2);
        } else {
            QCOMPARE(fast, ChainOutcome::Stopped);
            QCOMPARE(fastHost.pumps, static_cast<uint64_t>(pump));
        }
    }

    // The test inside a run pumps after every kCheckPumpGate queens; only a stop raised in one of
    // those calls ends it, not a flag that was set before it began.
    void checkPumpsAndStops_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("flagBefore");
        QTest::addColumn<int>("stopAtPump");
        QTest::addColumn<bool>("lastQueenAttacks");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("pumps");
        const int clear = static_cast<int>(BoardCheck::Clear);
        const int attack = static_cast<int>(BoardCheck::Attack);
        const int stopped = static_cast<int>(BoardCheck::Stopped);
        const int gate = static_cast<int>(kCheckPumpGate);
        QTest::newRow("one slice: no pump") << gate << false << 0 << false << clear << 0;
        QTest::newRow("three slices and a queen") << 3 * gate + 1 << false << 0 << false << clear << 3;
        QTest::newRow("attack by the last queen") << 3 * gate + 1 << false << 0 << true << attack << 3;
        QTest::newRow("stop in the second pump") << 3 * gate + 1 << false << 2 << false << stopped << 2;
        QTest::newRow("flag set before the test") << 3 * gate + 1 << true << 0 << false << clear << 3;
    }
    void checkPumpsAndStops()
    {
        QFETCH(int, n);
        QFETCH(bool, flagBefore);
        QFETCH(int, stopAtPump);
        QFETCH(bool, lastQueenAttacks);
        Board X(n + 1, 0), Y(n + 1, 0);
        LayThirdStage(n, X, Y);
        if (lastQueenAttacks) {
            X[n] = X[n - 1] + 1;  // on the rising diagonal of the queen in the row below
        }
        RecordingHost host;
        host.flag = flagBefore;
        host.stopAtPump = static_cast<uint64_t>(stopAtPump);
        QTEST(static_cast<int>(CheckDiagonals(n, X, Y, host)), "result");
        QTEST(static_cast<int>(host.pumps), "pumps");
    }

    // A stop raised while the laid board is tested ends the construction with that whole board in
    // the arrays; without the stop the same board is found.
    void stopDuringTheFinalCheck()
    {
        const int32_t n = 20000;  // order 22; the laying pumps 5 times, the test 4 times
        Board X1(n + 1, 0), Y1(n + 1, 0), X2(n + 1, 0), Y2(n + 1, 0);
        RecordingHost free;
        QCOMPARE(RunChain(n, X1, Y1, tables, free), ChainOutcome::Found);
        QCOMPARE(free.pumps, uint64_t{9});
        RecordingHost host;
        host.stopAtPump = 6;
        ChainStats st;
        QCOMPARE(RunChain(n, X2, Y2, tables, host, &st), ChainOutcome::Stopped);
        QCOMPARE(host.pumps, uint64_t{6});
        QCOMPARE(st.stopRow, int64_t{n});
        QVERIFY(X1 == X2);
        QVERIFY(Y1 == Y2);
    }

    // The arithmetic judgement of an order agrees with laying and checking its board.
    void orderClashMatchesBoard()
    {
        for (int32_t n = 4; n <= 400; ++n) {
            for (int32_t k = 1; k <= 24; ++k) {
                Board X(n + 1, 0), Y(n + 1, 0);
                for (int32_t r = 1; r <= n; ++r) {
                    X[r] = ChainColumn(n, &tables.Perm4[k][1], r);
                    Y[r] = r;
                }
                QCOMPARE(ChainOrderClashes(n, &tables.Perm4[k][1]), CheckDiagonals(n, X, Y));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestChain)
#include "tst_chain.moc"
