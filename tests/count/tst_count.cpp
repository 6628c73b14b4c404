// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "QueenCount.h"

// The counts of n = 16 and 17 take seconds; they run only where MARVISTO_SLOW_TESTS is set (the
// test of label "slow").
class TestQueenCount : public QObject {
    Q_OBJECT

private slots:
    // The known counts (OEIS A000170 and A002562).
    void knownCounts_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<quint64>("all");
        QTest::addColumn<quint64>("different");
        const quint64 all[] = {1,   0,    0,     2,     10,     4,       40,       92,      352,
                               724, 2680, 14200, 73712, 365596, 2279184, 14772512, 95815104};
        const quint64 different[] = {1,  0,   0,    1,    2,     1,      6,       12,      46,
                                     92, 341, 1787, 9233, 45752, 285053, 1846955, 11977939};
        for (int n = 1; n <= 17; ++n) {
            QTest::addRow("%d", n) << n << all[n - 1] << different[n - 1];
        }
    }
    void knownCounts()
    {
        QFETCH(int, n);
        QFETCH(quint64, all);
        QFETCH(quint64, different);
        if (n >= 16 && qEnvironmentVariableIsEmpty("MARVISTO_SLOW_TESTS")) {
            QSKIP("slow: runs in the test of label \"slow\"");
        }
        CountProgress progress;
        const QueenCount count = CountQueens(n, 4, &progress);
        QCOMPARE(count.all, all);
        QCOMPARE(count.essentiallyDifferent, different);
        QCOMPARE(progress.done.load(), progress.total.load());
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
    void unitsAddUp_data()
    {
        QTest::addColumn<int>("n");
        for (const int n : {1, 2, 3, 4, 5, 8, 11}) {
            QTest::addRow("%d", n) << n;
        }
    }
    void unitsAddUp()
    {
        QFETCH(int, n);
        const CountScheme scheme = DescribeCount(n);
        QVERIFY(!scheme.id.empty());
        QCOMPARE(scheme.work.size(), scheme.units);
        QCOMPARE(DescribeCount(n).work, scheme.work);
        const QueenCount whole = CountQueens(n, 1);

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
        const QueenCount together = CountQueens(all);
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
            const QueenCount alone = CountQueens(one);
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
