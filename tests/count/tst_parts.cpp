// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <numeric>

#include "../support/KnownCounts.h"
#include "CountParts.h"
#include "QueenCount.h"

// The counts of n = 16 and 17 cut into parts take seconds; they run only where MARVISTO_SLOW_TESTS
// is set (the test of label "slow").
class TestCountParts : public QObject {
    Q_OBJECT

private slots:
    // Over all K parts each unit is in exactly one part, the parts are runs of consecutive units,
    // and no part holds more work than its share plus one unit's.
    void dealing_data()
    {
        QTest::addColumn<std::vector<uint64_t>>("work");
        QTest::addColumn<quint64>("parts");
        const std::vector<uint64_t> ten(10, 1);
        QTest::newRow("no units") << std::vector<uint64_t>{} << quint64{3};
        QTest::newRow("one unit, one part") << std::vector<uint64_t>{7} << quint64{1};
        QTest::newRow("one unit, a million parts") << std::vector<uint64_t>{7} << quint64{kMaxParts};
        QTest::newRow("ten equal units in three") << ten << quint64{3};
        QTest::newRow("ten equal units in ten") << ten << quint64{10};
        QTest::newRow("ten equal units in eleven") << ten << quint64{11};
        QTest::newRow("no work at all") << std::vector<uint64_t>(5, 0) << quint64{4};
        QTest::newRow("one unit outweighs the rest") << std::vector<uint64_t>{1, 1, 1000, 1, 1, 1, 1, 1} << quint64{4};
        // Sums past 64 bits: the arithmetic must not wrap.
        QTest::newRow("huge estimates in a million parts")
            << std::vector<uint64_t>{uint64_t{1} << 62, uint64_t{1} << 62, uint64_t{1} << 63, 3} << quint64{kMaxParts};
    }
    void dealing()
    {
        QFETCH(std::vector<uint64_t>, work);
        QFETCH(quint64, parts);
        const long double total = std::accumulate(work.begin(), work.end(), 0.0L);
        const long double largest = work.empty() ? 0 : *std::max_element(work.begin(), work.end());
        std::vector<uint64_t> owner(work.size(), 0);
        for (uint64_t part = 1; part <= parts; ++part) {
            const std::vector<bool> in = PartUnits(work, part, parts);
            QCOMPARE(in.size(), work.size());
            long double load = 0;
            for (size_t u = 0; u < in.size(); ++u) {
                if (in[u]) {
                    QVERIFY2(owner[u] == 0, qPrintable(QString("unit %1 in two parts").arg(u)));
                    owner[u] = part;
                    load += work[u];
                }
            }
            QVERIFY(load <= total / parts + largest);
        }
        for (size_t u = 0; u < owner.size(); ++u) {
            QVERIFY2(owner[u] != 0, qPrintable(QString("unit %1 in no part").arg(u)));
            QVERIFY(u == 0 || owner[u] >= owner[u - 1]);
        }
    }

    // Equal units are shared out evenly, in order.
    void evenShares()
    {
        const std::vector<uint64_t> work(12, 5);
        for (uint64_t part = 1; part <= 4; ++part) {
            const std::vector<bool> in = PartUnits(work, part, 4);
            for (size_t u = 0; u < work.size(); ++u) {
                QCOMPARE(bool(in[u]), u / 3 == part - 1);
            }
        }
    }

    // Counting each of K parts on its own and adding up gives the whole count, both figures.
    void partsAddUp_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<quint64>("parts");
        for (int n = 1; n <= 17; ++n) {
            for (const quint64 k : {1, 2, 7, 64, 1000}) {
                QTest::addRow("%d in %llu", n, k) << n << k;
            }
        }
    }
    void partsAddUp()
    {
        QFETCH(int, n);
        QFETCH(quint64, parts);
        if (n >= 16 && qEnvironmentVariableIsEmpty("MARVISTO_SLOW_TESTS")) {
            QSKIP("slow: runs in the test of label \"slow\"");
        }
        const CountScheme scheme = DescribeCount(n);
        uint64_t all = 0;
        uint64_t different = 0;
        for (uint64_t part = 1; part <= parts; ++part) {
            const std::vector<bool> in = PartUnits(scheme.work, part, parts);
            CountJob job;
            job.n = n;
            job.threads = 4;
            job.wanted = [&in](uint64_t unit) { return bool(in[unit]); };
            const QueenCount count = CountQueens(job);
            all += count.all;
            different += count.essentiallyDifferent;
        }
        QCOMPARE(all, testfiles::kKnownAll[n - 1]);
        QCOMPARE(different, testfiles::kKnownDifferent[n - 1]);
    }
};

QTEST_GUILESS_MAIN(TestCountParts)
#include "tst_parts.moc"
