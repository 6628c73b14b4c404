// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "../support/KnownCounts.h"
#include "CountMethods.h"
#include "QueenCount.h"

// The counts of n = 18 and 19 take a minute; they run only where MARVISTO_SLOW_TESTS is set (the
// test of label "slow").
class TestQueenCount : public QObject {
    Q_OBJECT

private slots:
    // The known counts (OEIS A000170 and A002562), by the method each n is counted with.
    void knownCounts_data()
    {
        QTest::addColumn<int>("n");
        for (int n = 1; n <= testfiles::kKnownCountsTo; ++n) {
            QTest::addRow("%d", n) << n;
        }
    }
    void knownCounts()
    {
        QFETCH(int, n);
        if (n >= 18 && qEnvironmentVariableIsEmpty("MARVISTO_SLOW_TESTS")) {
            QSKIP("slow: runs in the test of label \"slow\"");
        }
        CountProgress progress;
        const QueenCount count = CountQueens(n, 4, &progress);
        QCOMPARE(count.all, testfiles::kKnownAll[n - 1]);
        QCOMPARE(count.essentiallyDifferent, testfiles::kKnownDifferent[n - 1]);
        QCOMPARE(progress.done.load(), progress.total.load());
    }

    // Both methods count every n exactly, also where CountQueens takes the other one: the halves of
    // an odd n are unequal and its middle row's queen goes with the bottom half. At 16 the border
    // settings are checked where CountQueens pairs halves.
    void methods_data()
    {
        QTest::addColumn<bool>("pairs");
        QTest::addColumn<int>("n");
        for (int n = 1; n <= 15; ++n) {
            QTest::addRow("pairs %d", n) << true << n;
            QTest::addRow("borders %d", n) << false << n;
        }
        QTest::addRow("borders 16") << false << 16;
    }
    void methods()
    {
        QFETCH(bool, pairs);
        QFETCH(int, n);
        CountJob job;
        job.n = n;
        job.threads = 3;
        const QueenCount count = pairs ? CountByPairs(job) : CountByBorders(job);
        QCOMPARE(count.all, testfiles::kKnownAll[n - 1]);
        QCOMPARE(count.essentiallyDifferent, testfiles::kKnownDifferent[n - 1]);
        QCOMPARE((pairs ? DescribePairCount(n) : DescribeBorderCount(n)).id,
                 std::string(pairs ? "signature-2" : "border-2"));
    }

    // The sum does not depend on how the subproblems are shared out; no more threads start than
    // there are subproblems.
    void threads_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("used");
        QTest::newRow("12 on two") << 12 << 2 << 2;
        QTest::newRow("12 on seven") << 12 << 7 << 7;
        QTest::newRow("4 on 64: two subproblems") << 4 << 64 << 2;
        QTest::newRow("3 on 8: none") << 3 << 8 << 1;
    }
    void threads()
    {
        QFETCH(int, n);
        QFETCH(int, threads);
        QFETCH(int, used);
        const QueenCount one = CountQueens(n, 1);
        const QueenCount many = CountQueens(n, threads);
        QCOMPARE(many.all, one.all);
        QCOMPARE(many.essentiallyDifferent, one.essentiallyDifferent);
        QCOMPARE(many.threads, used);
    }

    // Each unit counted alone, and the units reported by one count of them all, add up to the
    // whole count; every unit is reported once, with the counts it has alone.
    // For the halves met in the middle each unit is a class of signatures, weighed and with its
    // own essentially different placements: a wrong weight or class shows in the sums.
    void unitsAddUp_data()
    {
        QTest::addColumn<bool>("pairs");
        QTest::addColumn<int>("n");
        for (const int n : {1, 2, 3, 4, 5, 8, 11}) {
            QTest::addRow("borders %d", n) << false << n;
        }
        for (const int n : {3, 4, 5, 8, 11, 12}) {
            QTest::addRow("pairs %d", n) << true << n;
        }
    }
    void unitsAddUp()
    {
        QFETCH(bool, pairs);
        QFETCH(int, n);
        const auto describe = pairs ? DescribePairCount : DescribeBorderCount;
        const auto count = pairs ? CountByPairs : CountByBorders;
        const CountScheme scheme = describe(n);
        QVERIFY(!scheme.id.empty());
        QCOMPARE(scheme.work.size(), scheme.units);
        QCOMPARE(describe(n).work, scheme.work);
        CountJob single;
        single.n = n;
        const QueenCount whole = count(single);
        QCOMPARE(whole.all, testfiles::kKnownAll[n - 1]);

        std::vector<UnitCount> reported(scheme.units);
        std::vector<int> times(scheme.units, 0);
        bool outside = false;
        CountJob all;
        all.n = n;
        all.threads = 4;
        all.finished = [&](uint64_t unit, const UnitCount& c) {
            if (unit >= scheme.units) {
                outside = true;
                return;
            }
            reported[unit] = c;
            ++times[unit];
        };
        const QueenCount together = count(all);
        QCOMPARE(together.all, whole.all);
        QCOMPARE(together.essentiallyDifferent, whole.essentiallyDifferent);
        QVERIFY(!outside);
        QCOMPARE(times, std::vector<int>(scheme.units, 1));

        UnitCount sum;
        for (uint64_t u = 0; u < scheme.units; ++u) {
            CountProgress progress;
            CountJob one;
            one.n = n;
            one.threads = 2;
            one.progress = &progress;
            one.wanted = [u](uint64_t unit) { return unit == u; };
            const QueenCount alone = count(one);
            QCOMPARE(alone.all, reported[u].all);
            QCOMPARE(alone.essentiallyDifferent, reported[u].essentiallyDifferent);
            QCOMPARE(progress.total.load(), scheme.work[u]);
            QCOMPARE(progress.done.load(), scheme.work[u]);
            sum.all += alone.all;
            sum.essentiallyDifferent += alone.essentiallyDifferent;
        }
        QCOMPARE(sum.all, whole.all);
        QCOMPARE(sum.essentiallyDifferent, whole.essentiallyDifferent);
    }

    // No wanted unit: nothing counted, nothing reported.
    void noUnitWanted()
    {
        bool called = false;
        CountJob job;
        job.n = 10;
        job.threads = 3;
        job.wanted = [](uint64_t) { return false; };
        job.finished = [&](uint64_t, const UnitCount&) { called = true; };
        const QueenCount none = CountQueens(job);
        QCOMPARE(none.all, quint64{0});
        QCOMPARE(none.essentiallyDifferent, quint64{0});
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestQueenCount)
#include "tst_count.moc"
