// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The records of a placement: their bytes, how far the arrays and the count let them run, the same
// text whatever buffer takes it, and whatever number of threads composes it.
#include <QtTest>

#include <atomic>
#include <climits>
#include <vector>

#include "../support/TestFiles.h"
#include "SolutionFile.h"

namespace {

// Composes the whole text through a buffer of `size` bytes. Each piece must end at a record's end
// and fit its buffer; after the last one Compose keeps answering 0.
QByteArray ComposeAll(SolutionText& text, std::size_t size)
{
    std::vector<char> buffer(size);
    QByteArray all;
    while (const std::size_t got = text.Compose(buffer.data(), buffer.size())) {
        if (got > size || buffer[got - 1] != '\n' || buffer[got - 2] != '\r') {
            return "<cut record>";
        }
        all.append(buffer.data(), static_cast<qsizetype>(got));
    }
    return text.Compose(buffer.data(), buffer.size()) == 0 ? all : QByteArray("<more after the end>");
}

// The records written out plainly, for the queens first..last.
QByteArray Plain(const QueenArray& X, const QueenArray& Y, int64_t last, int64_t first = 1)
{
    QByteArray bytes;
    for (int64_t i = first; i <= last; ++i) {
        bytes += QByteArray::number(i) + ',' + QByteArray::number(X[i]) + ',' + QByteArray::number(Y[i]) + "\r\n";
    }
    return bytes;
}

}  // namespace

class TestSolutionText : public QObject {
    Q_OBJECT

private slots:
    void records_data()
    {
        QTest::addColumn<QueenArray>("X");
        QTest::addColumn<QueenArray>("Y");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QByteArray>("bytes");
        const QueenArray x8{0, 2, 1, 4, 3, 6, 7, 8, 5};
        const QueenArray y8{0, 1, 3, 5, 7, 2, 4, 6, 8};
        const QByteArray& eight = testfiles::kEightQueensFile;
        QTest::newRow("eight queens") << x8 << y8 << qint64(8) << eight;
        QTest::newRow("count below the arrays") << x8 << y8 << qint64(3) << eight.left(21);
        QTest::newRow("count above the arrays") << x8 << y8 << qint64(1000) << eight;
        QTest::newRow("one array shorter")
            << x8 << QueenArray(y8.begin(), y8.begin() + 4) << qint64(8) << eight.left(21);
        QTest::newRow("count 0") << x8 << y8 << qint64(0) << QByteArray();
        QTest::newRow("count below 0") << x8 << y8 << qint64(-5) << QByteArray();
        QTest::newRow("empty arrays") << QueenArray() << QueenArray() << qint64(8) << QByteArray();
        QTest::newRow("extreme values") << QueenArray{0, INT_MIN, 0, -5} << QueenArray{0, INT_MAX, 0, 1000000000}
                                        << qint64(3)
                                        << QByteArray("1,-2147483648,2147483647\r\n2,0,0\r\n3,-5,1000000000\r\n");
    }
    void records()
    {
        QFETCH(QueenArray, X);
        QFETCH(QueenArray, Y);
        QFETCH(qint64, count);
        QFETCH(QByteArray, bytes);
        SolutionText text(X, Y, count);
        QCOMPARE(ComposeAll(text, 1 << 16), bytes);
    }

    // Buffers from the smallest allowed up: records of every length meet every buffer end.
    void anyBufferGivesTheSameText()
    {
        const int64_t n = 12000;
        QueenArray X(n + 1), Y(n + 1);
        for (int64_t i = 1; i <= n; ++i) {
            X[i] = static_cast<int32_t>(i % 3 == 0 ? -i * 179 : i * 7919 % 2000000011);
            Y[i] = static_cast<int32_t>(i % 5 == 0 ? INT_MIN + i : n + 1 - i);
        }
        const QByteArray plain = Plain(X, Y, n);
        for (std::size_t size = SolutionText::kRecordMax; size < SolutionText::kRecordMax + 80; ++size) {
            SolutionText text(X, Y, n);
            QCOMPARE(ComposeAll(text, size), plain);
        }
        for (const std::size_t size : {std::size_t{4096}, std::size_t{65536}, std::size_t{1} << 20}) {
            SolutionText text(X, Y, n);
            QCOMPARE(ComposeAll(text, size), plain);
        }
    }

    // A stretch of records alone, its record numbers counted up across every change of length,
    // with rows equal to the record number and others.
    void stretches_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::newRow("from the first") << qint64(1) << qint64(120);
        QTest::newRow("across 9, 99 and 999") << qint64(5) << qint64(1005);
        QTest::newRow("across 99999") << qint64(99990) << qint64(100010);
        QTest::newRow("first below 1") << qint64(-3) << qint64(12);
        QTest::newRow("last past the arrays") << qint64(199990) << qint64(300000);
        QTest::newRow("empty") << qint64(50) << qint64(49);
    }
    void stretches()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const int64_t n = 200000;
        QueenArray X(n + 1), Y(n + 1);
        for (int64_t i = 1; i <= n; ++i) {
            X[i] = static_cast<int32_t>(i * 7919 % 1000003);
            Y[i] = static_cast<int32_t>(i % 7 == 0 ? n - i : i);
        }
        SolutionText text(X, Y, first, last);
        QCOMPARE(ComposeAll(text, 4096), Plain(X, Y, std::min<int64_t>(last, n), std::max<int64_t>(first, 1)));
    }

    // Composed by several threads, piece by piece, the text reaches the writer whole and in order,
    // for counts around the pieces' size and for more threads than pieces.
    void threadsGiveTheSameText_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << qint64(100000) << 1;
        QTest::newRow("a piece less a record, two threads") << qint64(32767) << 2;
        QTest::newRow("a piece and a record, two threads") << qint64(32769) << 2;
        QTest::newRow("seven pieces, three threads") << qint64(7 * 32768) << 3;
        QTest::newRow("past the arrays, five threads") << qint64(1000000) << 5;
        QTest::newRow("more threads than pieces") << qint64(100000) << 16;
    }
    void threadsGiveTheSameText()
    {
        QFETCH(qint64, count);
        QFETCH(int, threads);
        const int64_t n = 250000;
        QueenArray X(n + 1), Y(n + 1);
        for (int64_t i = 1; i <= n; ++i) {
            X[i] = static_cast<int32_t>(i % 3 == 0 ? -i * 179 : i * 7919 % 2000000011);
            Y[i] = static_cast<int32_t>(i % 5 == 0 ? INT_MIN + i : i);
        }
        QByteArray all;
        int pieces = 0;
        const bool written = ComposeSolution(X, Y, count, threads, [&](const char* text, std::size_t size) {
            all.append(text, static_cast<qsizetype>(size));
            ++pieces;
            return true;
        });
        QVERIFY(written);
        QCOMPARE(all, Plain(X, Y, std::min<int64_t>(count, n)));
        QVERIFY(pieces >= 1);
    }

    // A write that fails ends the composing: nothing more is handed over, and the threads end.
    void aFailedWriteEndsIt_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("failAt");
        QTest::newRow("one thread, first piece") << 1 << 1;
        QTest::newRow("four threads, first piece") << 4 << 1;
        QTest::newRow("four threads, sixth piece") << 4 << 6;
    }
    void aFailedWriteEndsIt()
    {
        QFETCH(int, threads);
        QFETCH(int, failAt);
        const int64_t n = 400000;
        QueenArray X(n + 1, 1), Y(n + 1, 2);
        int calls = 0;
        const bool written =
            ComposeSolution(X, Y, n, threads, [&](const char*, std::size_t) { return ++calls < failAt; });
        QVERIFY(!written);
        QCOMPARE(calls, failAt);
    }
};

QTEST_APPLESS_MAIN(TestSolutionText)
#include "tst_solutionfile.moc"
