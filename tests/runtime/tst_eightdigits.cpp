// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The digits read eight bytes at a time, against a plain look at one byte after another: every byte
// value in every position of a run of digits, and runs of random bytes.
#include <QtTest>

#include <random>

#include "EightDigits.h"

namespace {

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// What the eight bytes at p give, or the first disagreement with the plain reading.
QString Disagreement(const char* p)
{
    const uint64_t eight = eight_digits::Load(p);
    const uint64_t marks = eight_digits::NonDigitBytes(eight);
    int leading = 0;
    while (leading < 8 && IsDigit(static_cast<unsigned char>(p[leading])))
        ++leading;
    for (int i = 0; i < 8; ++i) {
        const bool marked = (marks >> (8 * i) & 0xFF) == 0x80;
        const bool clear = (marks >> (8 * i) & 0xFF) == 0;
        if (!(marked || clear) || marked == IsDigit(static_cast<unsigned char>(p[i])))
            return QStringLiteral("NonDigitBytes at byte %1").arg(i);
    }
    if (eight_digits::LeadingDigits(eight) != leading)
        return QStringLiteral("LeadingDigits %1, not %2").arg(eight_digits::LeadingDigits(eight)).arg(leading);
    uint64_t value = 0;
    for (int count = 1; count <= leading; ++count) {
        value = value * 10 + uint64_t(p[count - 1] - '0');
        if (eight_digits::Value(eight, count) != value)
            return QStringLiteral("Value of %1 digits").arg(count);
    }
    return QString();
}

QString Shown(const char* p)
{
    return QString::fromLatin1(QByteArray(p, 8).toHex(' '));
}

}  // namespace

class TestEightDigits : public QObject {
    Q_OBJECT
private slots:
    void everyByteInEveryPlace()
    {
        // The bytes next to the digits ('/' and ':'), and those that carry (0x8A and up), included.
        for (int place = 0; place < 8; ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                char bytes[8] = {'9', '8', '7', '6', '5', '4', '3', '2'};
                bytes[place] = char(byte);
                const QString wrong = Disagreement(bytes);
                QVERIFY2(wrong.isEmpty(), qPrintable(Shown(bytes) + ": " + wrong));
            }
        }
    }

    void randomRuns()
    {
        std::mt19937 random(8);
        std::uniform_int_distribution<int> digit('0', '9');
        std::uniform_int_distribution<int> any(0, 255);
        for (int run = 0; run < 200000; ++run) {
            char bytes[8];
            // Mostly digits, so that long leading runs come often.
            for (char& b : bytes)
                b = char(random() % 4 == 0 ? any(random) : digit(random));
            const QString wrong = Disagreement(bytes);
            QVERIFY2(wrong.isEmpty(), qPrintable(Shown(bytes) + ": " + wrong));
        }
    }
};

QTEST_APPLESS_MAIN(TestEightDigits)
#include "tst_eightdigits.moc"
