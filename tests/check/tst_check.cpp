// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <map>
#include <thread>

#include "../support/TestFiles.h"
#include "PlacementCheck.h"

namespace {

// The result as lines: "valid N", the fault texts, or "bad L: reason".
QStringList Lines(const CheckResult& r)
{
    // Valid and NotSolutionFile return a single line at once. NotPlacement leaves the switch, so
    // its faults are turned into text below, one line for each, in the order CheckPlacement stored
    // them.
    switch (r.outcome) {
    case CheckOutcome::Valid:
        return {QString("valid %1").arg(r.n)};
    case CheckOutcome::NotSolutionFile:
        return {QString("bad %1: %2").arg(r.badLine).arg(QString::fromStdString(r.reason))};
    case CheckOutcome::NotPlacement:
        break;
    }
    QStringList lines;
    for (const CheckFault& f : r.faults) {
        lines << QString::fromStdString(FaultText(f, r.n));
    }
    return lines;
}

// Checks the bytes as a regular file (which is read again when it holds faults).
CheckResult FromFile(const QByteArray& bytes)
{
    // The flush matters because CheckPlacement reads through a second descriptor, which can't see
    // bytes still held in the QTemporaryFile's own buffer. The file is removed when this object
    // goes out of scope, after the check is done.
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        return {};
    }
    // A new descriptor starts reading at offset 0, while the one inside the QTemporaryFile stands
    // at the end of what was just written. The caller closes it after the check.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    CheckResult r = CheckPlacement(fd);
    ::close(fd);
    return r;
}

// Checks the bytes through a pipe, written in pieces of `piece` bytes.
CheckResult FromPipe(const QByteArray& bytes, qsizetype piece = 4096)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        return {};
    }
    // The writing runs on its own thread because a pipe holds a limited number of bytes: writing a
    // large text before anyone reads would block for good. The thread closes its end when done,
    // which gives the reader its end of file.
    std::thread writer([&] {
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            const qsizetype size = std::min(piece, bytes.size() - at);
            // A short write counts as a failure as well as -1 does. Either way the loop stops and
            // the write end is still closed.
            if (::write(ends[1], bytes.constData() + at, static_cast<size_t>(size)) != size) {
                break;
            }
        }
        ::close(ends[1]);
    });
    CheckResult r = CheckPlacement(ends[0]);
    // A reading that stops at a bad line leaves the rest unread: the writer then fails and ends.
    ::close(ends[0]);
    // The join has to follow the close of the read end. With the order reversed, a writer blocked
    // on a full pipe would wait for a reader that has stopped, and the join would wait for the
    // writer.
    writer.join();
    return r;
}

// A placement for n with n mod 6 of 0 or 4: the even columns in the first half of the rows, then the
// odd ones.
std::vector<int> Columns(int n)
{
    // Index 0 is unused, so that column[i] belongs to queen i. For n = 4 the loop sets column[1] =
    // 2 and column[3] = 1, then column[2] = 4 and column[4] = 3, which gives 2, 4, 1, 3.
    std::vector<int> column(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n / 2; ++i) {
        column[static_cast<size_t>(i)] = 2 * i;
        column[static_cast<size_t>(n / 2 + i)] = 2 * i - 1;
    }
    return column;
}

// Writes queen i as record i in row i, skipping the unused index 0. Columns(4) thus starts with
// "1,2,1" and "2,4,2". The line end is a parameter so that the same board can be written with CR
// LF or a lone CR.
QByteArray Records(const std::vector<int>& column, const char* end = "\r\n")
{
    QByteArray text;
    for (size_t i = 1; i < column.size(); ++i) {
        text += QByteArray::number(static_cast<qulonglong>(i)) + ',' + QByteArray::number(column[i]) + ',' +
            QByteArray::number(static_cast<qulonglong>(i)) + end;
    }
    return text;
}

// The faults of a board in the order of the file, each pair named by its first queen, then the
// empty columns and rows: the rules written out plainly with maps, to check the fast reading
// against on a large board.
QStringList ReferenceFaults(const std::vector<int>& column, const std::vector<int>& row)
{
    const int n = static_cast<int>(column.size()) - 1;
    // Maps a line of the board to the first queen seen on it. The key pairs a kind (0 column, 1
    // row, 2 and 3 the two diagonals) with a number, so column 3 and row 3 stay separate entries.
    std::map<std::pair<int, long long>, int> first;
    QStringList lines;
    std::vector<char> usedColumn(static_cast<size_t>(n) + 1), usedRow(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const int x = column[static_cast<size_t>(i)];
        const int y = row[static_cast<size_t>(i)];
        const bool xIn = x >= 1 && x <= n;
        const bool yIn = y >= 1 && y <= n;
        if (!xIn)
            lines << QString("line %1: column %2 outside 1..%3").arg(i).arg(x).arg(n);
        if (!yIn)
            lines << QString("line %1: row %2 outside 1..%3").arg(i).arg(y).arg(n);
        auto pair = [&](int kind, long long key, const char* where) {
            // emplace leaves an existing entry alone, so a third queen on a line is still paired
            // with the first one: queens 1, 2 and 3 in one column give "1 and 2" and "1 and 3",
            // not "2 and 3".
            const auto [it, added] = first.emplace(std::make_pair(kind, key), i);
            if (!added)
                lines << QString("line %1: queens %2 and %1 %3").arg(i).arg(it->second).arg(where);
        };
        // The range test also guards the index into usedColumn. A queen outside the columns can
        // still clash in its row, since the two coordinates are judged separately.
        if (xIn) {
            pair(0, x, "in one column");
            usedColumn[static_cast<size_t>(x)] = 1;
        }
        if (yIn) {
            pair(1, y, "in one row");
            usedRow[static_cast<size_t>(y)] = 1;
        }
        // A queen takes part in the diagonals when both coordinates are on the board. Equal sums
        // mean one direction and equal differences the other: (1,3) and (2,2) share sum 4, (1,1)
        // and (3,3) share difference 0. The order of these calls fixes the order of faults within
        // a line.
        if (xIn && yIn) {
            pair(2, x + y, "on one diagonal");
            pair(3, x - y, "on one diagonal");
        }
    }
    for (int c = 1; c <= n; ++c) {
        if (!usedColumn[static_cast<size_t>(c)])
            lines << QString("column %1 has no queen").arg(c);
    }
    for (int r = 1; r <= n; ++r) {
        if (!usedRow[static_cast<size_t>(r)])
            lines << QString("row %1 has no queen").arg(r);
    }
    // The cut comes last, so the empty columns and rows fill whatever room the faults of the lines
    // leave. mid returns the whole list when it is shorter than the limit.
    return lines.mid(0, static_cast<qsizetype>(kCheckMaxFaults));
}

const QByteArray& kEight = testfiles::kEightQueensFile;

}  // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, where there is one.
class TestPlacementCheck : public QObject {
    Q_OBJECT

private slots:
    // FromPipe closes the read end while its writer may still be busy. By default the resulting
    // SIGPIPE would kill the whole test program; ignored, it becomes a failed write that ends the
    // writer's loop.
    void initTestCase() { ::signal(SIGPIPE, SIG_IGN); }

    // Small files, read as a file and through a pipe. A pipe cannot be read again, so there a fault
    // between two queens names only the second, and a coordinate beyond n can lose its line.
    void files_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("asFile");
        QTest::addColumn<QStringList>("asPipe");
        const QStringList bad1{"bad 1: not a record \"i,column,row\""};
        const QStringList beyond1{"bad 1: a number beyond the 32-bit range"};
        QTest::newRow("eight queens") << kEight << QStringList{"valid 8"} << QStringList{"valid 8"};
        // Mixes the three line ends within one file and leaves the last record open. The rows here
        // differ from the record numbers, so a reader that took one field for the other would not
        // find this board valid.
        QTest::newRow("LF, lone CR, no end on the last line")
            << QByteArray("1,2,1\n2,1,3\r3,4,5\r\n4,3,7\n5,6,2\r6,7,4\n7,8,6\r\n8,5,8") << QStringList{"valid 8"}
            << QStringList{"valid 8"};
        QTest::newRow("one queen, leading zeros")
            << QByteArray("01,001,1") << QStringList{"valid 1"} << QStringList{"valid 1"};
        // No bytes at all is a fault of the placement, not a bad line: the expected text has no
        // "bad L" in front.
        QTest::newRow("empty") << QByteArray() << QStringList{"the file holds no queens"}
                               << QStringList{"the file holds no queens"};
        // The eight records are complete, so the extra CR LF makes a ninth, empty line, which
        // counts as a bad record instead of being skipped.
        QTest::newRow("empty line after the last record") << kEight + "\r\n"
                                                          << QStringList{"bad 9: not a record \"i,column,row\""}
                                                          << QStringList{"bad 9: not a record \"i,column,row\""};
        QTest::newRow("out of sequence") << QByteArray("1,1,1\r\n3,2,2\r\n")
                                         << QStringList{"bad 2: record number 3, expected 2"}
                                         << QStringList{"bad 2: record number 3, expected 2"};
        QTest::newRow("the first record numbered 0")
            << QByteArray("0,1,1\r\n") << QStringList{"bad 1: record number 0, expected 1"}
            << QStringList{"bad 1: record number 0, expected 1"};
        QTest::newRow("spaces") << QByteArray("1, 1, 1\r\n") << bad1 << bad1;
        QTest::newRow("plus sign") << QByteArray("+1,1,1\r\n") << bad1 << bad1;
        QTest::newRow("two fields") << QByteArray("1,1\r\n") << bad1 << bad1;
        QTest::newRow("four fields") << QByteArray("1,1,1,1\r\n") << bad1 << bad1;
        QTest::newRow("a letter") << QByteArray("1,1x,1\r\n") << bad1 << bad1;
        // One above the largest 32-bit value, 2147483647, with the same ten digits, so counting
        // digits is not enough to catch it.
        QTest::newRow("2^31") << QByteArray("1,2147483648,1\r\n") << beyond1 << beyond1;
        QTest::newRow("-2^31 - 1") << QByteArray("1,1,-2147483649\r\n") << beyond1 << beyond1;
        QTest::newRow("eleven digits") << QByteArray("1,1,12345678901\r\n") << beyond1 << beyond1;
        // Thirteen digits are fine when the value is small: the limit applies to the number, not
        // to its length. The fields read as column 1 and row -1, so the single row of this board
        // stays empty.
        QTest::newRow("leading zeros beyond ten digits")
            << QByteArray("1,0000000000001,-000000000001")
            << QStringList{"line 1: row -1 outside 1..1", "row 1 has no queen"}
            << QStringList{"line 1: row -1 outside 1..1", "row 1 has no queen"};
        // Queen 2 shares column 1 with queen 1, yet the unreadable third line decides the outcome
        // and the fault found before it is not reported.
        QTest::newRow("a bad line after a faulty one")
            << QByteArray("1,1,1\r\n2,1,2\r\n3,x,3\r\n") << QStringList{"bad 3: not a record \"i,column,row\""}
            << QStringList{"bad 3: not a record \"i,column,row\""};
        QTest::newRow("a long line without an end")
            << QByteArray("1,1,1\r\n") + QByteArray(100000, '7') << QStringList{"bad 2: not a record \"i,column,row\""}
            << QStringList{"bad 2: not a record \"i,column,row\""};
        QTest::newRow("columns outside, down to -2^31 and up to 2^31 - 1")
            << QByteArray("1,0,1\r\n2,-2147483648,3\r\n3,2147483647,2\r\n")
            << QStringList{"line 1: column 0 outside 1..3",
                           "line 2: column -2147483648 outside 1..3",
                           "line 3: column 2147483647 outside 1..3",
                           "column 1 has no queen",
                           "column 2 has no queen",
                           "column 3 has no queen"}
            << QStringList{"line 1: column 0 outside 1..3",
                           "line 2: column -2147483648 outside 1..3",
                           "line 3: column 2147483647 outside 1..3",
                           "column 1 has no queen",
                           "column 2 has no queen",
                           "column 3 has no queen"};
        QTest::newRow("a row just beyond n")
            << QByteArray("1,1,5\r\n2,2,1\r\n") << QStringList{"line 1: row 5 outside 1..2", "row 2 has no queen"}
            << QStringList{"a queen in row 5, outside 1..2", "row 2 has no queen"};
        QTest::newRow("one column, one row, two diagonals")
            << QByteArray("1,1,1\r\n2,1,3\r\n3,3,3\r\n4,4,4\r\n")
            << QStringList{"line 2: queens 1 and 2 in one column",
                           "line 3: queens 2 and 3 in one row",
                           "line 3: queens 1 and 3 on one diagonal",
                           "line 4: queens 1 and 4 on one diagonal",
                           "column 2 has no queen",
                           "row 2 has no queen"}
            << QStringList{"line 2: queen 2 in one column with another queen",
                           "line 3: queen 3 in one row with another queen",
                           "line 3: queen 3 on one diagonal with another queen",
                           "line 4: queen 4 on one diagonal with another queen",
                           "column 2 has no queen",
                           "row 2 has no queen"};
        // Column plus row is 4 for all three queens, while the differences 2, 0 and -2 are
        // distinct.
        QTest::newRow("the other diagonal")
            << QByteArray("1,3,1\r\n2,2,2\r\n3,1,3\r\n")
            << QStringList{"line 2: queens 1 and 2 on one diagonal", "line 3: queens 1 and 3 on one diagonal"}
            << QStringList{"line 2: queen 2 on one diagonal with another queen",
                           "line 3: queen 3 on one diagonal with another queen"};
        QStringList firstTen;
        QStringList firstTenPipe;
        QByteArray oneColumn;
        for (int i = 1; i <= 12; ++i) {
            oneColumn += QByteArray::number(i) + ",1," + QByteArray::number(i) + "\r\n";
            if (i >= 2 && i <= 11) {
                firstTen << QString("line %1: queens 1 and %1 in one column").arg(i);
                firstTenPipe << QString("line %1: queen %1 in one column with another queen").arg(i);
            }
        }
        QTest::newRow("ten faults of twenty-two") << oneColumn << firstTen << firstTenPipe;
    }
    void files()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, asFile);
        QFETCH(QStringList, asPipe);
        QCOMPARE(Lines(FromFile(bytes)), asFile);
        QCOMPARE(Lines(FromPipe(bytes)), asPipe);
        // One byte per write lets the reads end inside numbers and between CR and LF, and the
        // result must be the same as with larger pieces.
        QCOMPARE(Lines(FromPipe(bytes, 1)), asPipe);
    }

    // A line end on the edge of the 4 MiB read buffer: a CR LF cut between its two bytes, and a lone
    // CR followed by the next record. Leading zeros in the first record move the edge into place.
    void lineEndOnTheBufferEdge_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("lone CR") << QByteArray("\r");
    }
    void lineEndOnTheBufferEdge()
    {
        QFETCH(QByteArray, end);
        constexpr qsizetype kEdge = qsizetype{4} << 20;
        const std::vector<int> column = Columns(360000);
        QByteArray text = Records(column, end.constData());
        // Finds the last CR at or before the final byte of the first 4 MiB. Zeros inserted at
        // index 2, just after "1,", push it onto that byte: a CR found at 4194300 needs 3 of them
        // to reach 4194303. The value of the first column stays the same.
        const qsizetype cr = text.lastIndexOf('\r', kEdge - 1);
        QVERIFY(cr > 0 && cr < kEdge - 1);
        text.insert(2, QByteArray(kEdge - 1 - cr, '0'));
        QCOMPARE(text.at(kEdge - 1), '\r');
        // Confirms that the cut falls where it should: the next buffer starts with the LF of the
        // pair, or with the first digit of the next record number after a lone CR.
        QVERIFY(end.size() == 2 ? text.at(kEdge) == '\n' : (text.at(kEdge) >= '1' && text.at(kEdge) <= '9'));
        QCOMPARE(Lines(FromFile(text)), QStringList{"valid 360000"});
        QCOMPARE(Lines(FromPipe(text)), QStringList{"valid 360000"});
    }

    // A large board read in many pieces, with a few queens moved: the faults are those the plain
    // rules give, in order, with the first queen of each pair found by the second reading.
    void largeBoardWithFaults()
    {
        const int n = 300000;
        std::vector<int> column = Columns(n);
        std::vector<int> row(column.size());
        for (size_t i = 1; i < row.size(); ++i) {
            row[i] = static_cast<int>(i);
        }
        // The untouched board must be valid first, so that the faults checked below come from the
        // moved queens alone.
        QCOMPARE(Lines(FromFile(Records(column))), QStringList{QString("valid %1").arg(n)});
        // Three changes: queen 250000 joins queen 100 in column 200, more than 4 MiB further into
        // the file; queen 250001 leaves the board at column 0; queen 299999 moves into row 7
        // beside queen 7. Columns 199999 and 200001 and row 299999 become empty.
        column[250000] = column[100];
        column[250001] = 0;
        row[299999] = 7;
        QByteArray text;
        for (size_t i = 1; i < column.size(); ++i) {
            text += QByteArray::number(static_cast<qulonglong>(i)) + ',' + QByteArray::number(column[i]) + ',' +
                QByteArray::number(row[i]) + "\r\n";
        }
        const QStringList expected = ReferenceFaults(column, row);
        QVERIFY(expected.size() >= 4);
        QCOMPARE(Lines(FromFile(text)), expected);
        const QStringList pipe = Lines(FromPipe(text, 65536));
        QCOMPARE(pipe.size(), expected.size());
        for (qsizetype i = 0; i < pipe.size(); ++i) {
            QCOMPARE(pipe[i].section(':', 0, 0), expected[i].section(':', 0, 0));
        }
    }
};

QTEST_GUILESS_MAIN(TestPlacementCheck)
#include "tst_check.moc"
