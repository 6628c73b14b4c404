// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The bitmap writer: header fields, every pixel read back, and failures reported.
#include "BitmapFile.h"
#include "SeqFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "../support/TestFiles.h"

using testfiles::ReadAll;

namespace {
uint32_t U32(const QByteArray& b, int at)
{
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

uint16_t U16(const QByteArray& b, int at)
{
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}

// Distinct colours everywhere, so a swapped channel, a flipped row or a wrong padding shows.
QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 3) & 0xFF);
    }
    return image;
}
}  // namespace

class TestBitmapFile : public QObject {
    Q_OBJECT
private slots:
    void writesUncompressed24Bit();
    void nullImage();
    void failures_data();
    void failures();
};

void TestBitmapFile::writesUncompressed24Bit()
{
    // Larger than any window shows and of an odd width, so the rows need padding.
    const int width = 1501;
    const int height = 1203;
    const QImage image = Pattern(width, height);
    QTemporaryDir dir;
    const QString path = dir.filePath("board.txt");  // the extension does not change the format
    QCOMPARE(SaveBitmap(image, path), seqfile::kOk);

    const QByteArray b = ReadAll(path);
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    QCOMPARE(b.left(2), QByteArray("BM"));
    QCOMPARE(U32(b, 2), uint32_t(b.size()));
    QCOMPARE(uint32_t(b.size()), 54 + rowBytes * height);
    QCOMPARE(U32(b, 10), 54u);
    QCOMPARE(U32(b, 14), 40u);
    QCOMPARE(int32_t(U32(b, 18)), width);
    QCOMPARE(int32_t(U32(b, 22)), height);  // positive: bottom-up rows
    QCOMPARE(U16(b, 26), uint16_t(1));
    QCOMPARE(U16(b, 28), uint16_t(24));
    QCOMPARE(U32(b, 30), 0u);  // BI_RGB
    // The first pixel in the file is the bottom-left one, stored blue, green, red.
    const QRgb bottomLeft = image.pixel(0, height - 1);
    QCOMPARE(uchar(b[54]), uchar(qBlue(bottomLeft)));
    QCOMPARE(uchar(b[55]), uchar(qGreen(bottomLeft)));
    QCOMPARE(uchar(b[56]), uchar(qRed(bottomLeft)));

    QImage back(path, "BMP");
    QVERIFY(!back.isNull());
    QCOMPARE(back.size(), image.size());
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
}

void TestBitmapFile::nullImage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.bmp");
    QCOMPARE(SaveBitmap(QImage(), path), seqfile::kOk);
    const QByteArray b = ReadAll(path);
    QCOMPARE(b.size(), 54);
    QCOMPARE(U32(b, 18), 0u);
    QCOMPARE(U32(b, 22), 0u);
}

void TestBitmapFile::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    QTest::newRow("folder name") << "folder.bmp" << seqfile::kPathFileAccess;
    QTest::newRow("missing folder") << "nodir/x.bmp" << seqfile::kPathNotFound;
    QTest::newRow("full disk") << "full.bmp" << seqfile::kDiskFull;
}

void TestBitmapFile::failures()
{
    QFETCH(QString, name);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder.bmp"));
    if (name == QLatin1String("full.bmp")) {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full on this system");
        QVERIFY(QFile::link("/dev/full", dir.filePath(name)));
    }
    QCOMPARE(SaveBitmap(Pattern(300, 300), dir.filePath(name)), expected);
}

QTEST_GUILESS_MAIN(TestBitmapFile)
#include "tst_bitmapfile.moc"
