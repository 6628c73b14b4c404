// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "PermTables.h"
#include "RecordingHost.h"

// Checks the permutation tables from a single build shared by the tests: initTestCase runs first,
// fills them and keeps the host's pump count for a later test. Row turns a table row into a digit
// string, which is compared with fixed rows, with its neighbour and between the two tables.
// Entries outside the used ranges must be zero.
class TestPermTables : public QObject {
    Q_OBJECT

private:
    PermTables tables;
    uint64_t pumps = 0;

    // Size 0 reads Perm4, which has four entries a row. Each value is one digit, so for rows of
    // equal length string order is numeric order.
    QString Row(int size, int k) const
    {
        QString text;
        for (int p = 1; p <= (size == 0 ? 4 : size); ++p) {
            text += QString::number(size == 0 ? tables.Perm4[k][p] : tables.PermTable[size][k][p]);
        }
        return text;
    }

private slots:
    void initTestCase()
    {
        RecordingHost host;
        BuildPermTables(tables, host);
        pumps = host.pumps;
    }

    void counts()
    {
        QCOMPARE(tables.Perm4Count, 24);
        // s! rows for sizes 3 to 5, none for the smaller sizes.
        const int expected[6] = {0, 0, 0, 6, 24, 120};
        for (int s = 0; s <= 5; ++s) {
            QCOMPARE(tables.PermCount[s], expected[s]);
        }
    }

    // One pump per step back: 40 for Perm4, then 9, 40 and 205 for sizes 3, 4 and 5.
    void pumpsOncePerStepBack() { QCOMPARE(pumps, uint64_t{40 + 9 + 40 + 205}); }

    void rows_data()
    {
        QTest::addColumn<int>("size");  // 0 stands for Perm4
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("values");
        QTest::newRow("Perm4 1") << 0 << 1 << "1234";
        QTest::newRow("Perm4 2") << 0 << 2 << "1243";
        QTest::newRow("Perm4 19") << 0 << 19 << "4123";
        QTest::newRow("Perm4 24") << 0 << 24 << "4321";
        QTest::newRow("size 3 row 3") << 3 << 3 << "213";
        QTest::newRow("size 3 row 6") << 3 << 6 << "321";
        // Each leading digit heads 3! = 6 rows, so rows 13 to 18 start with 3 and the first of
        // them goes on with 124.
        QTest::newRow("size 4 row 13") << 4 << 13 << "3124";
        QTest::newRow("size 5 row 2") << 5 << 2 << "12354";
        QTest::newRow("size 5 row 7") << 5 << 7 << "13245";
        QTest::newRow("size 5 row 120") << 5 << 120 << "54321";
    }
    void rows()
    {
        QFETCH(int, size);
        QFETCH(int, k);
        QFETCH(QString, values);
        QCOMPARE(Row(size, k), values);
    }

    // Every row is a permutation and greater than the one before; Perm4 equals size 4.
    void lexicographicPermutations()
    {
        for (int s = 3; s <= 5; ++s) {
            for (int k = 1; k <= tables.PermCount[s]; ++k) {
                // Sorted, a row must give 1..s, which rules out repeats. With s! strictly rising
                // rows, no permutation can be missing.
                QString sorted = Row(s, k);
                std::sort(sorted.begin(), sorted.end());
                QCOMPARE(sorted, QString("12345").left(s));
                if (k > 1) {
                    QVERIFY2(Row(s, k - 1) < Row(s, k), qPrintable(QString("size %1 row %2").arg(s).arg(k)));
                }
            }
        }
        for (int k = 1; k <= 24; ++k) {
            QCOMPARE(Row(0, k), Row(4, k));
        }
    }

    void unusedEntriesStayZero()
    {
        for (int s = 0; s <= 5; ++s) {
            for (int k = 0; k <= 120; ++k) {
                for (int p = 0; p <= 5; ++p) {
                    // Rows and positions count from 1. For size 3, row 0, row 7, position 0 and
                    // position 4 must all be zero.
                    const bool used = s >= 3 && k >= 1 && k <= tables.PermCount[s] && p >= 1 && p <= s;
                    if (!used) {
                        QCOMPARE(tables.PermTable[s][k][p], 0);
                    }
                }
            }
        }
        for (int k = 0; k <= 24; ++k) {
            QCOMPARE(tables.Perm4[k][0], 0);
        }
        for (int p = 0; p <= 4; ++p) {
            QCOMPARE(tables.Perm4[0][p], 0);
        }
    }
};

QTEST_APPLESS_MAIN(TestPermTables)
#include "tst_permtables.moc"
