// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The records of a placement: their bytes, how far the arrays and the count let them run, and the
// same text whatever buffer takes it.
#include <QtTest>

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

// The records written out plainly, for the queens 1..count.
QByteArray Plain(const QueenArray& X, const QueenArray& Y, int64_t count)
{
    QByteArray bytes;
    for (int64_t i = 1; i <= count; ++i) {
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
};

QTEST_APPLESS_MAIN(TestSolutionText)
#include "tst_solutionfile.moc"
