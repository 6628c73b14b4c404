// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "AutoPoiskM.h"
#include "PermTables.h"
#include "SolverHost.h"

namespace {

using Ints = QList<int>;

// The result of one pass. Both arrays count queens from 1, so index 0 is a spare entry that the
// helpers below have to skip.
struct Prepared {
    BlockPass bp;
    QueenArray X, Y;
};

// Lists the widths by block number, that is from left to right over the columns, and not in the
// sequence held by BlockOrder.
Ints Widths(const BlockPass& bp)
{
    Ints w;
    for (int32_t b = 1; b <= bp.BlockCount; ++b) {
        w << bp.BlockSize[b];
    }
    return w;
}

// Drops the spare entry at index 0 and takes everything after it, so a comparison also fails when
// the array holds more entries than expected. The array must not be empty, as begin() + 1 would
// then be invalid.
template <typename Array>
Ints Slice(const Array& v)
{
    return Ints(v.begin() + 1, v.end());
}

Ints Repeat(int value, int times)
{
    // The parentheses matter: braces would make a list of the two numbers instead of `times`
    // copies of `value`.
    return Ints(times, value);
}

}  // namespace

// Checks what PreparePass lays out before any search: widths, block order, rows and candidates.
// Tables of worked boards pin exact values, while invariants() sweeps n from 8 to 1000 for the
// rules that hold at each size.
class TestLayout : public QObject {
    Q_OBJECT

private:
    PermTables tables;

    // Starts from empty arrays and a new BlockPass on each call, so no test sees the leftovers of
    // another. The tables must already be built.
    Prepared Prepare(int32_t n, int pass) const
    {
        Prepared p;
        PreparePass(n, pass, tables, p.X, p.Y, p.bp);
        return p;
    }

    // The rows of block b's queens.
    static Ints Rows(const Prepared& p, int32_t b)
    {
        Ints rows;
        for (int32_t q = p.bp.BlockStart[b]; q <= p.bp.BlockEnd[b]; ++q) {
            rows << p.Y[q];
        }
        return rows;
    }

private slots:
    void initTestCase()
    {
        // QtTest runs this slot before the tests, which all share the one set of tables and only
        // read it.
        NullSolverHost host;
        BuildPermTables(tables, host);
    }

    void layouts_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Ints>("pass1");
        QTest::addColumn<Ints>("pass2");
        QTest::newRow("8") << 8 << Ints{4, 4} << Ints{4, 4};
        QTest::newRow("9") << 9 << Ints{5, 4} << Ints{5, 4};
        QTest::newRow("11") << 11 << Ints{4, 4, 3} << Ints{4, 4, 3};
        QTest::newRow("14") << 14 << Ints{5, 4, 5} << Ints{5, 4, 5};
        QTest::newRow("15") << 15 << Ints{5, 5, 5} << Ints{5, 5, 5};
        QTest::newRow("24") << 24 << Ints{5, 4, 5, 5, 5} << Repeat(4, 6);
        QTest::newRow("25") << 25 << Repeat(5, 5) << Ints{5} + Repeat(4, 5);
        // Pass 1 cannot use one block fewer here: five blocks hold at most 25 queens, so both
        // passes get six blocks.
        QTest::newRow("26") << 26 << Ints{5, 4, 4, 4, 4, 5} << Ints{5, 4, 4, 4, 4, 5};
        QTest::newRow("27") << 27 << Ints{5, 4, 4, 4, 5, 5} << Ints{5, 4, 4, 4, 5, 5};
        QTest::newRow("32") << 32 << Ints{5, 4, 4, 4, 5, 5, 5} << Repeat(4, 8);
        QTest::newRow("50") << 50 << Ints{5} + Repeat(4, 5) + Repeat(5, 5) << Ints{5} + Repeat(4, 10) + Ints{5};
    }
    void layouts()
    {
        QFETCH(int, n);
        QFETCH(Ints, pass1);
        QFETCH(Ints, pass2);
        QCOMPARE(Widths(Prepare(n, 1).bp), pass1);
        QCOMPARE(Widths(Prepare(n, 2).bp), pass2);
    }

    // For every n and pass: blocks tile the columns, rows are a permutation growing within a block,
    // and the block counts follow the rule for n >= 32.
    void invariants()
    {
        for (int32_t n = 8; n <= 1000; ++n) {
            for (int pass = 1; pass <= 2; ++pass) {
                const Prepared p = Prepare(n, pass);
                const BlockPass& bp = p.bp;
                const int32_t B = bp.BlockCount;
                // Together with the width and neighbour checks in the loop, these two borders
                // prove that the widths add up to n with no gap or overlap.
                QCOMPARE(bp.BlockStart[1], 1);
                QCOMPARE(bp.BlockEnd[B], n);
                int fives = 0;
                for (int32_t b = 1; b <= B; ++b) {
                    QCOMPARE(bp.BlockEnd[b] - bp.BlockStart[b] + 1, bp.BlockSize[b]);
                    if (b > 1) {
                        QCOMPARE(bp.BlockStart[b], bp.BlockEnd[b - 1] + 1);
                    }
                    // Five queens can take their columns in 5! = 120 orders, so no block can have
                    // more candidates; zero would leave a block that cannot be filled.
                    QVERIFY(bp.CandCount[b] >= 1 && bp.CandCount[b] <= 120);
                    const Ints rows = Rows(p, b);
                    QVERIFY(std::is_sorted(rows.begin(), rows.end()));
                    fives += bp.BlockSize[b] == 5 ? 1 : 0;
                }
                // Sorts a copy, since Y itself must keep its order by queen. Finding 1..n
                // afterwards shows that each row is used exactly once.
                std::vector<int32_t> rows(p.Y.begin() + 1, p.Y.end());
                std::sort(rows.begin(), rows.end());
                for (int32_t i = 0; i < n; ++i) {
                    QCOMPARE(rows[i], i + 1);
                }
                // Pass 1 turns one block of four into four more fives: n = 35 gives 7 blocks, all
                // fives. Below 32 this may not fit, as n = 31 would need 7 fives in 6 blocks.
                if (n >= 32) {
                    QCOMPARE(B, pass == 1 ? n / 4 - 1 : n / 4);
                    QCOMPARE(fives, pass == 1 ? n % 4 + 4 : n % 4);
                }
            }
        }
    }

    void blockOrder_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pass");
        QTest::addColumn<Ints>("order");
        // Pass 2 makes 12 blocks for 49 as well as for 50, yet only 50 has swaps, so the order
        // does not follow from the block count alone.
        QTest::newRow("49 pass 2: no swaps") << 49 << 2 << Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("50 pass 1") << 50 << 1 << Ints{1, 11, 3, 9, 5, 6, 7, 8, 4, 10, 2};
        QTest::newRow("50 pass 2") << 50 << 2 << Ints{1, 12, 3, 10, 5, 8, 7, 6, 9, 4, 11, 2};
    }
    void blockOrder()
    {
        QFETCH(int, n);
        QFETCH(int, pass);
        QFETCH(Ints, order);
        QCOMPARE(Slice(Prepare(n, pass).bp.BlockOrder), order);
    }

    void rowDeal_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("block");
        QTest::addColumn<Ints>("rows");
        QTest::newRow("8 block 1") << 8 << 1 << 1 << Ints{1, 3, 5, 7};
        QTest::newRow("8 block 2") << 8 << 1 << 2 << Ints{2, 4, 6, 8};
        QTest::newRow("9 block 1") << 9 << 1 << 1 << Ints{1, 3, 5, 7, 9};
        QTest::newRow("9 block 2") << 9 << 1 << 2 << Ints{2, 4, 6, 8};
        QTest::newRow("11 block 1") << 11 << 1 << 1 << Ints{1, 4, 7, 10};
        QTest::newRow("11 block 2") << 11 << 1 << 2 << Ints{2, 5, 8, 11};
        QTest::newRow("11 block 3") << 11 << 1 << 3 << Ints{3, 6, 9};
        QTest::newRow("14 block 1") << 14 << 1 << 1 << Ints{1, 4, 7, 10, 13};
        QTest::newRow("14 block 2") << 14 << 1 << 2 << Ints{2, 5, 8, 11};
        QTest::newRow("14 block 3") << 14 << 1 << 3 << Ints{3, 6, 9, 12, 14};
        QTest::newRow("24 pass 1 block 1") << 24 << 1 << 1 << Ints{1, 6, 11, 16, 21};
        QTest::newRow("24 pass 2 block 1") << 24 << 2 << 1 << Ints{1, 7, 13, 19};
        // Rows are dealt one per block in sweeps that follow BlockOrder. For n = 50 block 11
        // stands second and gets row 2, then every eleventh row. Four sweeps use rows 1 to 44; the
        // fifth serves only blocks of five, so block 9, the third of these in the order, gets row
        // 47.
        QTest::newRow("50 pass 1 block 1") << 50 << 1 << 1 << Ints{1, 12, 23, 34, 45};
        QTest::newRow("50 pass 1 block 11") << 50 << 1 << 11 << Ints{2, 13, 24, 35, 46};
        QTest::newRow("50 pass 1 block 2") << 50 << 1 << 2 << Ints{11, 22, 33, 44};
        QTest::newRow("50 pass 1 block 9 (fifth sweep)") << 50 << 1 << 9 << Ints{4, 15, 26, 37, 47};
        QTest::newRow("54 pass 1 block 1") << 54 << 1 << 1 << Ints{1, 13, 25, 37, 49};
    }
    void rowDeal()
    {
        QFETCH(int, n);
        QFETCH(int, pass);
        QFETCH(int, block);
        QFETCH(Ints, rows);
        QCOMPARE(Rows(Prepare(n, pass), block), rows);
    }

    void blockStarts()
    {
        const Prepared p = Prepare(14, 1);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(Slice(p.bp.BlockStart), (Ints{1, 6, 10}));
        QCOMPARE(Slice(p.bp.BlockEnd), (Ints{5, 9, 14}));
    }

    void candidateCounts_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pass");
        QTest::addColumn<Ints>("counts");
        QTest::newRow("8") << 8 << 1 << Ints{8, 8};
        QTest::newRow("9") << 9 << 1 << Ints{20, 8};
        // Rows in blocks 1 and 2 lie 3 apart, so columns 1 and 4 of a block may not be neighbours:
        // 24 - 12 = 12 orders remain. Three queens never differ by 3 columns, so block 3 keeps all
        // 6.
        QTest::newRow("11") << 11 << 1 << Ints{12, 12, 6};
        QTest::newRow("14") << 14 << 1 << Ints{48, 12, 40};
        // Block 1 has rows 5 apart, too far for a diagonal within five columns, so all 120 orders
        // stay. In the other fives the last gap is only 4, which rules out the 2 * 3! = 12 orders
        // ending in the outermost two columns.
        QTest::newRow("24 pass 1") << 24 << 1 << Ints{120, 24, 108, 108, 108};
        QTest::newRow("24 pass 2") << 24 << 2 << Repeat(24, 6);
    }
    void candidateCounts()
    {
        QFETCH(int, n);
        QFETCH(int, pass);
        QFETCH(Ints, counts);
        QCOMPARE(Slice(Prepare(n, pass).bp.CandCount), counts);
    }

    // Block 1's candidates for n = 8 keep table order; 1 2 4 3 is not among them (queens 2 and 3
    // would share a diagonal), so candidate 2 is permutation 6.
    void candidatesOfEight()
    {
        const Prepared p = Prepare(8, 1);
        const QStringList expected = {"1234", "1432", "2143", "2341", "3214", "3412", "4123", "4321"};
        for (int32_t b = 1; b <= 2; ++b) {
            for (int32_t c = 1; c <= 8; ++c) {
                QString columns;
                for (int32_t t = 1; t <= 4; ++t) {
                    // Cand holds board columns, so block 2's columns 5..8 are shifted back to
                    // 1..4. Both blocks have rows 2 apart and therefore share one list.
                    columns += QString::number(p.bp.Cand(b, c, t) - 4 * (b - 1));
                }
                QCOMPARE(columns, expected[c - 1]);
            }
        }
        // Only block 1's columns are filled in; the zeros of block 2 must not affect the answer
        // for block 1.
        QueenArray X = {0, 1, 2, 4, 3, 0, 0, 0, 0};
        QVERIFY(!BlockOK(p.bp, 1, X, p.Y));
        X = {0, 1, 4, 3, 2, 0, 0, 0, 0};
        QVERIFY(BlockOK(p.bp, 1, X, p.Y));
    }

    void smallBoardsAreRefused()
    {
        BlockPass bp;
        QueenArray X, Y;
        // 7 is the largest refused size, as invariants() starts at 8.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, PreparePass(7, 1, tables, X, Y, bp));
    }
};

QTEST_APPLESS_MAIN(TestLayout)
#include "tst_layout.moc"
