// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "AutoPoiskM.h"
#include "AutoPoiskReference.h"
#include "Chain.h"
#include "ChainReference.h"
#include "PermTables.h"
#include "RecordingHost.h"

namespace {

using Ints = QList<int>;

// One search with its results and its own host. The host takes the constructing thread as its
// owner, so a Run must be made on the thread that starts the search. A stop flag or stop pump has
// to be set before the search is called.
struct Run {
    bool found = false;
    QueenArray X, Y;
    BlockSearchStats stats;
    std::vector<uint64_t> conflictCalls;  // of each pass, reference search only
    RecordingHost host;
};

// Columns by row 1..n of a placement.
QString ColumnsByRow(const QueenArray& X, const QueenArray& Y)
{
    const size_t n = X.size() - 1;
    QueenArray column(n + 1, 0);
    for (size_t q = 1; q <= n; ++q) {
        // q numbers queens in block order, not by row, so the columns are put back in row order
        // through Y before printing.
        column[static_cast<size_t>(Y[q])] = X[q];
    }
    QStringList parts;
    for (size_t r = 1; r <= n; ++r) {
        parts << QString::number(column[r]);
    }
    return parts.join(' ');
}

// Drops the unused entry 0, so that the list starts with block 1's choice.
Ints Choices(const PassRecord& rec)
{
    return Ints(rec.CandSel.begin() + 1, rec.CandSel.end());
}

// Sorting shows that the columns and the rows are each exactly 1..n, with no gap or repeat. This
// has to be checked apart from the diagonals, which are all that CheckDiagonalsPairs looks at.
// That slow form is used so that the result does not rest on the fast diagonal test.
bool ValidPlacement(const QueenArray& X, const QueenArray& Y)
{
    const auto n = static_cast<int32_t>(X.size() - 1);
    std::vector<int32_t> xs(X.begin() + 1, X.end()), ys(Y.begin() + 1, Y.end());
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (int32_t i = 0; i < n; ++i) {
        if (xs[i] != i + 1 || ys[i] != i + 1) {
            return false;
        }
    }
    return !CheckDiagonalsPairs(n, X, Y);
}

}  // namespace

// Runs the fast block search and the reference on the same boards and compares placements,
// choices, pass ends and what the host saw. The permutation tables are built once and shared by
// all the tests, while each search gets a new Run, so counters and logs start from zero.
class TestBlockSearch : public QObject {
    Q_OBJECT

private:
    PermTables tables;

    // Sizes the arrays to n + 1, since both use entries 1..n. With no options given, the search
    // runs with the default ones.
    void Fast(int32_t n, Run& run, const BlockSearchOptions& options = {})
    {
        run.X.assign(n + 1, 0);
        run.Y.assign(n + 1, 0);
        run.found = AutoPoisk(n, run.X, run.Y, tables, run.host, &run.stats, options);
    }
    void Reference(int32_t n, Run& run)
    {
        run.X.assign(n + 1, 0);
        run.Y.assign(n + 1, 0);
        // The limit of 50 million ConflictBlock calls keeps a reference run from going on without
        // end. A run that reaches it returns false, and so fails the callers' check of found.
        run.found = AutoPoiskReference(n, run.X, run.Y, tables, run.host, &run.stats, 50'000'000, &run.conflictCalls);
    }

private slots:
    // Qt Test calls this once before the other slots, all of which rely on the filled tables.
    void initTestCase()
    {
        NullSolverHost host;
        BuildPermTables(tables, host);
    }

    void referenceWorkedExamples_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Ints>("choices");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("conflictCalls");  // -1: not given
        QTest::addColumn<QString>("columns");
        // In these rows the last countdown follows from block 1's choice, because each choice
        // lowers the counter by one from 241: choice 3 gives 238, and choice 29 for n = 14 gives
        // 212.
        QTest::newRow("8") << 8 << Ints{3, 4} << 238 << 43 << "2 6 1 7 4 8 3 5";
        QTest::newRow("9") << 9 << Ints{3, 4} << 238 << -1 << "1 7 5 8 2 9 3 6 4";
        QTest::newRow("14") << 14 << Ints{29, 8, 31} << 212 << 1670 << "4 8 13 2 9 14 1 7 10 3 6 12 5 11";
        QTest::newRow("15") << 15 << Ints{3, 4, 16} << 238 << -1 << "1 6 12 2 7 13 4 9 14 3 10 15 5 8 11";
        QTest::newRow("32") << 32 << Ints{49, 13, 7, 4, 38, 38, 78} << 192 << 73866 << "";
    }
    void referenceWorkedExamples()
    {
        QFETCH(int, n);
        QFETCH(Ints, choices);
        QFETCH(int, last);
        QFETCH(int, conflictCalls);
        QFETCH(QString, columns);
        Run ref;
        Reference(n, ref);
        QVERIFY(ref.found);
        // One record means that pass 1 found the placement, so index 0 below is the pass that did.
        QCOMPARE(ref.stats.passes.size(), size_t{1});
        QCOMPARE(Choices(ref.stats.passes[0]), choices);
        QCOMPARE(ref.stats.lastCountdown, last);
        if (conflictCalls >= 0) {
            QCOMPARE(ref.conflictCalls[0], static_cast<uint64_t>(conflictCalls));
        }
        if (!columns.isEmpty()) {
            QCOMPARE(ColumnsByRow(ref.X, ref.Y), columns);
        }
        QVERIFY(ValidPlacement(ref.X, ref.Y));
    }

    // n = 8: block 2's candidate 1 fails at queen 8 (column 8, row 8) against queen 1 of block 1.
    void conflictBlockOfEight()
    {
        BlockPass bp;
        QueenArray X, Y;
        PreparePass(8, 1, tables, X, Y, bp);
        X.assign(9, 0);
        for (int32_t t = 1; t <= 4; ++t) {
            // Only block 1 is placed. The queens of block 2 keep column 0, which does no harm
            // because ConflictBlock never reads the block being tested.
            X[t] = bp.Cand(1, 1, t);
        }
        QCOMPARE(ConflictBlock(bp, 2, 5, Y[5], X, Y), 0);
        QCOMPARE(ConflictBlock(bp, 2, 8, Y[8], X, Y), 1);
        // The same square against block 1 as the current block gives 0, as there is no earlier
        // block to clash with.
        QCOMPARE(ConflictBlock(bp, 1, 8, Y[8], X, Y), 0);
    }

    // The fast search returns the reference's result, pass and every countdown caption, for every
    // block-search n the reference finishes (n <= 57) and for chain-solvable n forced into it.
    void agreesWithReference_data()
    {
        QTest::addColumn<int>("n");
        for (int n = 8; n <= 58; ++n) {
            QTest::newRow(qPrintable(QString::number(n))) << n;
        }
    }
    void agreesWithReference()
    {
        QFETCH(int, n);
        Run fast, ref;
        Fast(n, fast);
        Reference(n, ref);
        // Checked first, so that a reference cut by its call limit shows up here and not as a
        // difference between the searches.
        QVERIFY(ref.found);
        QCOMPARE(fast.found, ref.found);
        QCOMPARE(fast.stats.passes.size(), ref.stats.passes.size());
        // Compares the last pass of each run, the one that found the placement.
        QCOMPARE(Choices(fast.stats.passes.back()), Choices(ref.stats.passes.back()));
        QVERIFY(fast.X == ref.X);
        QVERIFY(fast.Y == ref.Y);
        // The log holds the captions and label calls in order, so this also compares the number of
        // block-1 choices in all passes. Pump counts are left out of the comparison.
        QCOMPARE(fast.host.labelLog, ref.host.labelLog);
        QVERIFY(ValidPlacement(fast.X, fast.Y));
    }

    // n = 59 forced: pass 1 is cut at its 2^21st node, where the reference exhausts it; pass 2
    // finds the same placement after the same number of block-1 choices.
    void fiftyNineForced()
    {
        Run fast, ref;
        Fast(59, fast);
        Reference(59, ref);
        // Has to come before the indexing of passes[1] below: with pass 1 not ending in Found, a
        // placement means that a second record exists.
        QVERIFY(fast.found && ref.found);
        QCOMPARE(fast.stats.passes[0].end, PassEnd::Budget);
        QCOMPARE(fast.stats.passes[0].nodes, kPassNodeBudget);
        QCOMPARE(ref.stats.passes[0].end, PassEnd::Exhausted);
        QCOMPARE(Choices(fast.stats.passes[1]), Choices(ref.stats.passes[1]));
        QVERIFY(fast.X == ref.X && fast.Y == ref.Y);
        // A record keeps the countdown as it stood when its pass ended, so the difference is the
        // number of block-1 choices made in pass 2 alone.
        const int fastPass2 = fast.stats.passes[0].countdown - fast.stats.lastCountdown;
        const int refPass2 = ref.stats.passes[0].countdown - ref.stats.lastCountdown;
        QCOMPARE(fastPass2, refPass2);
        // The cut pass 1 took fewer choices of block 1 than the exhausted one, and so left the
        // countdown higher.
        QVERIFY(fast.stats.lastCountdown > ref.stats.lastCountdown);
    }

    void lastCountdowns_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("last");
        const QList<QPair<int, int>> table = {{24, 234}, {25, 240}, {26, 168}, {27, 153}, {32, 192}, {33, 238},
                                              {34, 240}, {35, 240}, {44, 239}, {45, 228}, {50, 216}, {51, 236}};
        for (const auto& [n, last] : table) {
            QTest::newRow(qPrintable(QString::number(n))) << n << last;
        }
    }
    void lastCountdowns()
    {
        QFETCH(int, n);
        QFETCH(int, last);
        Run fast;
        Fast(n, fast);
        QVERIFY(fast.found);
        QCOMPARE(fast.stats.passes.size(), size_t{1});
        QCOMPARE(fast.stats.lastCountdown, last);
        // The captions count down from 240 one by one.
        QCOMPARE(fast.host.captions.size(), size_t(242 - last));
        QCOMPARE(fast.host.captions.front(), std::string());
        for (size_t i = 1; i < fast.host.captions.size(); ++i) {
            // Index 0 is the opening caption, so i = 1 is 240 and the final index, 241 - last, is
            // last itself.
            QCOMPARE(fast.host.captions[i], std::to_string(241 - i));
        }
        QVERIFY(ValidPlacement(fast.X, fast.Y));
    }

    // n = 54 and 55: pass 1 takes all 120 candidates of block 1 without a placement.
    void foundInPassTwo_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("last");
        QTest::newRow("54") << 54 << 101;
        QTest::newRow("55") << 55 << 24;
    }
    void foundInPassTwo()
    {
        QFETCH(int, n);
        QFETCH(int, last);
        Run fast;
        Fast(n, fast);
        QVERIFY(fast.found);
        QCOMPARE(fast.stats.passes.size(), size_t{2});
        QCOMPARE(fast.stats.passes[0].end, PassEnd::Exhausted);
        // Taking all 120 candidates from a start of 241 leaves 121, which is where pass 2 begins.
        QCOMPARE(fast.stats.passes[0].countdown, 121);
        QCOMPARE(fast.stats.passes[1].blocks.BlockCount, 13);
        QCOMPARE(fast.stats.lastCountdown, last);
        // Pass 2 lowers the count once for each choice of block 1, so 121 - last is the number of
        // the winning candidate: 20 for n = 54 and 97 for n = 55.
        QCOMPARE(fast.stats.passes[1].CandSel[1], 121 - last);
    }

    void labels()
    {
        Run fast;
        Fast(8, fast);
        // The whole log is compared, so the order counts too. The three numbers are the three
        // choices of block 1 that n = 8 needs, and the label is hidden last.
        const std::vector<std::string> expected = {"caption:",    "visible:1",   "iskluchenie", "caption:240",
                                                   "caption:239", "caption:238", "visible:0"};
        QCOMPARE(fast.host.labelLog, expected);
    }

    // A flag already set on entry: both passes are prepared, "240" then "239", nothing tested.
    void stopSetOnEntry()
    {
        Run fast;
        fast.host.flag = true;
        Fast(62, fast);
        QVERIFY(!fast.found);
        const std::vector<std::string> captions = {"", "240", "239"};
        QCOMPARE(fast.host.captions, captions);
        QCOMPARE(fast.stats.passes.size(), size_t{2});
        for (const PassRecord& rec : fast.stats.passes) {
            QCOMPARE(rec.end, PassEnd::Stopped);
            // The single node is the choice of block 1, which is counted and captioned before the
            // flag is looked at.
            QCOMPARE(rec.nodes, uint64_t{1});
        }
        QCOMPARE(fast.host.labelLog.back(), std::string("visible:0"));
    }

    // A stop in pass 1 still prepares pass 2 and lowers the countdown once more; a stop in pass 2
    // ends the search at once. Both with pass 2 searched ahead and on the calling thread.
    void stopDuringSearch_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pump");
        QTest::addColumn<bool>("ahead");
        QTest::addColumn<int>("stoppedPass");
        QTest::newRow("62, pass 1, early") << 62 << 500 << true << 1;
        QTest::newRow("62, pass 1, after pass 2 started ahead") << 62 << 100000 << true << 1;
        QTest::newRow("62, pass 1, no worker") << 62 << 100000 << false << 1;
        // The stop must fall after pass 1 has been cut by its budget, which the check of passes[0]
        // in the test confirms. A lower pump number could land in pass 1 instead.
        QTest::newRow("62, pass 2, replayed") << 62 << 3000000 << true << 2;
        QTest::newRow("62, pass 2, no worker") << 62 << 3000000 << false << 2;
    }
    void stopDuringSearch()
    {
        QFETCH(int, n);
        QFETCH(int, pump);
        QFETCH(bool, ahead);
        QFETCH(int, stoppedPass);
        Run fast;
        fast.host.stopAtPump = static_cast<uint64_t>(pump);
        BlockSearchOptions options;
        // Zero keeps pass 2 on the calling thread; the named constant is the usual node count
        // after which it is searched ahead.
        options.aheadAfter = ahead ? kAheadAfterNodes : 0;
        Fast(n, fast, options);
        QVERIFY(!fast.found);
        QCOMPARE(fast.stats.passes.size(), size_t{2});
        const PassRecord& stopped = fast.stats.passes[static_cast<size_t>(stoppedPass - 1)];
        QCOMPARE(stopped.end, PassEnd::Stopped);
        if (stoppedPass == 1) {
            // Pass 2: one block-1 node, one more caption, then the flag.
            QCOMPARE(fast.stats.passes[1].end, PassEnd::Stopped);
            QCOMPARE(fast.stats.passes[1].nodes, uint64_t{1});
            QCOMPARE(fast.stats.lastCountdown, fast.stats.passes[0].countdown - 1);
        } else {
            QCOMPARE(fast.stats.passes[0].end, PassEnd::Budget);
        }
        // Nothing is pumped once the flag is seen, apart from pass 2's block-1 node.
        QCOMPARE(fast.host.pumps, static_cast<uint64_t>(pump) + (stoppedPass == 1 ? 1 : 0));
    }

    // Searching pass 2 ahead changes nothing the host sees: same pumps, flag looks and captions.
    void aheadIsInvisible_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("stopAtPump");
        // A stop pump of 0 never fires, because the host raises its counter to 1 before the first
        // comparison.
        QTest::newRow("49 (pass 2)") << 49 << 0;
        QTest::newRow("55 (pass 2)") << 55 << 0;
        QTest::newRow("63 (both passes cut)") << 63 << 0;
        QTest::newRow("200 (both passes cut)") << 200 << 0;
        QTest::newRow("200, stop in pass 2") << 200 << 2500000;
    }
    void aheadIsInvisible()
    {
        QFETCH(int, n);
        QFETCH(int, stopAtPump);
        Run live, ahead;
        BlockSearchOptions noWorker;
        // The two runs differ in this option alone: 0 uses no worker, and 1 is the smallest value
        // that does.
        noWorker.aheadAfter = 0;
        BlockSearchOptions early;
        early.aheadAfter = 1;
        live.host.stopAtPump = static_cast<uint64_t>(stopAtPump);
        ahead.host.stopAtPump = static_cast<uint64_t>(stopAtPump);
        Fast(n, live, noWorker);
        Fast(n, ahead, early);
        QCOMPARE(ahead.found, live.found);
        QCOMPARE(ahead.host.pumps, live.host.pumps);
        // Looks at the flag are compared as well as pumps, so a replay of the worker's result that
        // skipped or added a look would fail even if the captions matched.
        QCOMPARE(ahead.host.flagLooks, live.host.flagLooks);
        QCOMPARE(ahead.host.labelLog, live.host.labelLog);
        QCOMPARE(ahead.stats.passes.back().nodes, live.stats.passes.back().nodes);
        QVERIFY(ahead.X == live.X && ahead.Y == live.Y);
    }

    // The budget: a pass ends after it has taken and handled its budget-th node. n = 14 finds its
    // placement with node 57 of pass 1.
    void budget()
    {
        Run full;
        Fast(14, full);
        QCOMPARE(full.stats.passes[0].nodes, uint64_t{57});

        Run exact;
        BlockSearchOptions options;
        // The last node allowed is still handled in full, so a budget of exactly 57 is enough for
        // n = 14. One less cuts the search just before the placement.
        options.budget = 57;
        Fast(14, exact, options);
        QVERIFY(exact.found);
        QVERIFY(exact.X == full.X);

        Run cut;
        options.budget = 56;
        Fast(14, cut, options);
        QVERIFY(!cut.found);
        // The budget applies to each pass separately: pass 2 starts its own count and is cut at 56
        // as well.
        for (const PassRecord& rec : cut.stats.passes) {
            QCOMPARE(rec.end, PassEnd::Budget);
            QCOMPARE(rec.nodes, uint64_t{56});
        }
    }

    // Past n = 152 no pass finds a placement within the budget; both passes are cut.
    void largeBoardsHitTheBudget()
    {
        Run fast;
        Fast(995, fast);
        QVERIFY(!fast.found);
        QCOMPARE(fast.stats.passes.size(), size_t{2});
        for (const PassRecord& rec : fast.stats.passes) {
            QCOMPARE(rec.end, PassEnd::Budget);
            // An exact match shows that the pass stops at the budget, neither a node early nor a
            // node late.
            QCOMPARE(rec.nodes, kPassNodeBudget);
        }
        QCOMPARE(fast.host.labelLog.back(), std::string("visible:0"));
    }

    void smallBoardsAreRefused()
    {
        Run fast;
        // 7 is the largest refused size, one below the smallest board the other tests search. The
        // arrays have their right size here, so the exception is about n and not about them.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Fast(7, fast));
    }
};

// Runs without a Qt application object, as the tests use no event loop: DoEvents of the recording
// host just counts.
QTEST_APPLESS_MAIN(TestBlockSearch)
#include "tst_blocksearch.moc"
