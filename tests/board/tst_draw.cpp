// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing the empty board and the queens, read back from the board's retained image.
#include "BoardFixture.h"
#include "Colors.h"

#include <QPainter>
#include <QtTest>
#include <climits>

namespace {
// The drawing constants are converted to QRgb, the form in which QImage returns its pixels.
const QRgb kWhiteRgb = BgrToRgb(kColorWhite);
const QRgb kDarkRgb = BgrToRgb(kDarkCell);
const QRgb kBlueRgb = BgrToRgb(kQueenBlue);
const QRgb kCream = qRgb(252, 249, 216);

// Pixels of `image` inside `r` that differ from `other`.
int Differences(const QImage& image, const QImage& other)
{
    // Both images must have the same size, since the coordinates of the first are used to read the
    // second.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

int Count(const QImage& image, QRgb colour)
{
    // Whole 32-bit pixels are compared, alpha byte included, so the image must be in a 32-bit
    // format.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        count += int(std::count(line, line + image.width(), colour));
    }
    return count;
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for its
// namesake. Tests that draw make their own BoardFixture, so no board state passes from one test or
// row to the next.
class TestBoardDraw : public QObject {
    Q_OBJECT
private slots:
    void queenPicturesAreTheSameCrownOnEachBackground();
    void boardSizeAndEveryCellColour_data();
    void boardSizeAndEveryCellColour();
    void aBoardAbove1000IsNotShown();
    void queenAtFullSizeIsThePicture_data();
    void queenAtFullSizeIsThePicture();
    void scaledQueenStaysInItsCellAndRedrawsTheSame_data();
    void scaledQueenStaysInItsCellAndRedrawsTheSame();
    void theChoiceFollowsThePixelOnTheBoard();
    void smallCellsGetABlueMark_data();
    void smallCellsGetABlueMark();
    void showFerzSkipsColumnsOfZeroOrLess();
    void queensOffTheBoardDrawNothing_data();
    void queensOffTheBoardDrawNothing();
};

void TestBoardDraw::queenPicturesAreTheSameCrownOnEachBackground()
{
    // Picture 0 belongs to light cells and picture 1 to dark ones.
    const QImage light = QueenPicture(0);
    const QImage dark = QueenPicture(1);
    QCOMPARE(light.size(), QSize(60, 60));
    QCOMPARE(dark.size(), QSize(60, 60));
    // Every corner is the picture's own background, so a redrawn queen picks the same picture.
    for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 59), QPoint(59, 59)}) {
        QCOMPARE(light.pixel(corner), kWhiteRgb);
        QCOMPARE(dark.pixel(corner), kDarkRgb);
    }
    // The crown itself is cream with a grey outline, in the same place on both.
    int cream = 0;
    // Grey means dark (below 150) with red and blue less than 8 apart, which leaves out clearly
    // tinted pixels.
    int grey = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool isCream = light.pixel(x, y) == kCream;
            QCOMPARE(dark.pixel(x, y) == kCream, isCream);
            cream += isCream ? 1 : 0;
            grey +=
                qGray(light.pixel(x, y)) < 150 && qAbs(qRed(light.pixel(x, y)) - qBlue(light.pixel(x, y))) < 8 ? 1 : 0;
        }
    }
    // Lower bounds out of 3600 pixels: they catch a blank or nearly blank picture without fixing
    // the exact drawing.
    QVERIFY2(cream > 300, qPrintable(QString::number(cream)));
    QVERIFY2(grey > 100, qPrintable(QString::number(grey)));
}

// The expected cell is 1000 / n rounded down and capped at 60, and the side is n times that. For
// 83 this gives 12 and 996; for 84 it drops to 11 and 924.
void TestBoardDraw::boardSizeAndEveryCellColour_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("side");
    QTest::newRow("6") << 6 << 60 << 360;
    QTest::newRow("16: 62 capped at 60") << 16 << 60 << 960;
    QTest::newRow("17") << 17 << 58 << 986;
    QTest::newRow("20: exactly 1000") << 20 << 50 << 1000;
    QTest::newRow("83") << 83 << 12 << 996;
    QTest::newRow("84") << 84 << 11 << 924;
    QTest::newRow("500") << 500 << 2 << 1000;
    QTest::newRow("501") << 501 << 1 << 501;
    QTest::newRow("1000") << 1000 << 1 << 1000;
}

void TestBoardDraw::boardSizeAndEveryCellColour()
{
    QFETCH(int, n);
    QFETCH(int, cell);
    QFETCH(int, side);
    BoardFixture f;
    // Both labels are shown first, so that finding them hidden afterwards proves that drawing hid
    // them.
    f.v.lblNoDoska->setVisible(true);
    f.v.lblInfo->setVisible(true);
    f.Draw(n);
    QCOMPARE(f.cellSize, cell);
    QCOMPARE(f.v.picDoska->Width(), side);
    QCOMPARE(f.v.picDoska->Height(), side);
    QCOMPARE(f.Board().size(), QSize(side, side));
    QVERIFY(f.v.picDoska->VisibleFlag());
    QVERIFY(f.v.lblNoDoska->isHidden());
    QVERIFY(f.v.lblInfo->isHidden());
    // Cell (x, y) with y counted from the bottom is dark when x + y is even.
    const QImage& board = f.Board();
    for (int py = 0; py < side; ++py) {
        const QRgb* line = reinterpret_cast<const QRgb*>(board.constScanLine(py));
        const int row = n - py / cell;
        for (int px = 0; px < side; ++px) {
            const int column = px / cell + 1;
            if (line[px] != ((column + row) % 2 == 0 ? kDarkRgb : kWhiteRgb)) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(px).arg(py)));
            }
        }
    }
    // Point returns the colour in the drawing constants' own form, so it is compared without
    // conversion.
    QCOMPARE(f.v.picDoska->Point(0, side - 1), int64_t(kDarkCell));  // cell (1, 1)
    // The top left cell is (1, n), which is dark when n is odd.
    QCOMPARE(f.v.picDoska->Point(0, 0), n % 2 == 0 ? int64_t(kColorWhite) : int64_t(kDarkCell));
}

void TestBoardDraw::aBoardAbove1000IsNotShown()
{
    BoardFixture f;
    // A shown board comes first, to give the cell size a known value that the oversized board must
    // leave alone.
    f.Draw(84);
    f.v.lblInfo->setVisible(true);
    f.Draw(1001);
    QCOMPARE(f.cellSize, 11);  // kept from the last board
    // The board shrinks to a white square of 5 x 5, hence 25 white pixels.
    QCOMPARE(f.Board().size(), QSize(5, 5));
    QCOMPARE(Count(f.Board(), kWhiteRgb), 25);
    QVERIFY(!f.v.picDoska->VisibleFlag());
    QVERIFY(!f.v.lblNoDoska->isHidden());
    QCOMPARE(f.v.lblNoDoska->pos(), QPoint(0, 0));
    QVERIFY(!f.v.lblInfo->isHidden());  // not touched
    // Going back to a small board must undo the switch: the notice goes and the board returns.
    f.Draw(6);
    QVERIFY(f.v.lblNoDoska->isHidden());
    QVERIFY(f.v.picDoska->VisibleFlag());
}

// At n = 6 a cell is 60 pixels, the size of the picture, so the queen must appear unscaled. The
// picture is 1 where x + y is even and 0 elsewhere.
void TestBoardDraw::queenAtFullSizeIsThePicture_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("picture");
    QTest::newRow("dark cell (1, 1)") << 1 << 1 << 1;
    QTest::newRow("light cell (2, 1)") << 2 << 1 << 0;
    QTest::newRow("light cell (1, 6)") << 1 << 6 << 0;
    QTest::newRow("dark cell (6, 6)") << 6 << 6 << 1;
}

void TestBoardDraw::queenAtFullSizeIsThePicture()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, picture);
    BoardFixture f;
    f.Draw(6);
    // Board() refers to the live image, so a copy is taken to keep the state before the queen.
    const QImage before = f.Board().copy();
    UstanovkaFerzja(f.v, 6, f.cellSize, x, y);
    const QRect cell(60 * (x - 1), 60 * (6 - y), 60, 60);
    QCOMPARE(f.Board().copy(cell), f.v.picFerz[picture]);
    // Nothing outside the cell changed.
    QImage outside = f.Board().copy();
    // Putting the old cell back must restore the whole old board. The temporary painter is
    // destroyed at the end of this statement, so painting has finished before the comparison.
    QPainter(&outside).drawImage(cell.topLeft(), before.copy(cell));
    QCOMPARE(outside, before);
}

// These boards have cells of 58 and 12 pixels, both smaller than the picture, and each is tried on
// a light and a dark cell.
void TestBoardDraw::scaledQueenStaysInItsCellAndRedrawsTheSame_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("17, light") << 17 << 2 << 1;
    QTest::newRow("17, dark") << 17 << 17 << 17;
    QTest::newRow("83, light") << 83 << 40 << 41;
    QTest::newRow("83, dark") << 83 << 1 << 83;
}

void TestBoardDraw::scaledQueenStaysInItsCellAndRedrawsTheSame()
{
    QFETCH(int, n);
    QFETCH(int, x);
    QFETCH(int, y);
    BoardFixture f;
    f.Draw(n);
    const int c = f.cellSize;
    const QImage before = f.Board().copy();
    const QRect cell(c * (x - 1), c * (n - y), c, c);
    // Taken before the queen is drawn, so it is the plain cell colour.
    const QRgb background = before.pixel(cell.topLeft());
    UstanovkaFerzja(f.v, n, c, x, y);
    const QImage once = f.Board().copy();
    // The crown is in the cell, the cell's corners keep the cell colour, the rest is untouched.
    QVERIFY(Count(once.copy(cell), background) < c * c * 3 / 4);
    // Together with the line above: more than a quarter of the cell must be covered, yet some
    // background must remain.
    QVERIFY(Count(once.copy(cell), background) > 0);
    for (const QPoint corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()}) {
        QCOMPARE(once.pixel(corner), background);
    }
    // If the whole board has as many changed pixels as the cell alone, nothing outside the cell
    // changed.
    QCOMPARE(Differences(once, before), Differences(once.copy(cell), before.copy(cell)));
    // Drawing over an existing queen must change nothing. This relies on the corners keeping the
    // cell colour, since the picture is chosen from the pixel on the board.
    UstanovkaFerzja(f.v, n, c, x, y);
    QCOMPARE(f.Board(), once);
}

void TestBoardDraw::theChoiceFollowsThePixelOnTheBoard()
{
    // A light cell whose corner pixel is not white gets the dark-cell picture.
    BoardFixture f;
    f.Draw(6);
    // With cells of 60, column 2 starts at x = 60 and row 1 of 6 at y = 300. One changed pixel is
    // enough to switch the picture, although the cell's coordinates still make it a light one.
    f.v.picDoska->PSet(60, 300, 0x00FF00u);  // top-left pixel of the light cell (2, 1)
    UstanovkaFerzja(f.v, 6, f.cellSize, 2, 1);
    QCOMPARE(f.Board().copy(60, 300, 60, 60), f.v.picFerz[1]);
}

// From n = 84 on the cells are 11 pixels or less, and the queen is a filled blue square instead of
// a picture. The rows go down to cells of a single pixel.
void TestBoardDraw::smallCellsGetABlueMark_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("84: 11 x 11") << 84 << 3 << 5;
    QTest::newRow("500: 2 x 2") << 500 << 500 << 1;
    QTest::newRow("501: one pixel") << 501 << 1 << 501;
    QTest::newRow("1000: one pixel, dark cell") << 1000 << 1000 << 1000;
}

void TestBoardDraw::smallCellsGetABlueMark()
{
    QFETCH(int, n);
    QFETCH(int, x);
    QFETCH(int, y);
    BoardFixture f;
    f.Draw(n);
    const int c = f.cellSize;
    UstanovkaFerzja(f.v, n, c, x, y);
    // The mark fills c * c pixels; the same count on the whole board and inside the cell rules out
    // blue anywhere else.
    QCOMPARE(Count(f.Board(), kBlueRgb), c * c);
    QCOMPARE(Count(f.Board().copy(c * (x - 1), c * (n - y), c, c), kBlueRgb), c * c);
}

void TestBoardDraw::showFerzSkipsColumnsOfZeroOrLess()
{
    BoardFixture f;
    f.Draw(84);
    QueenArray fx(85, 0);
    QueenArray fy(85, 0);
    // The queens stand on one diagonal, each in a cell of its own, so the blue areas do not
    // overlap and can be counted.
    for (int i = 1; i <= 84; ++i) {
        fx[size_t(i)] = i;
        fy[size_t(i)] = 85 - i;
    }
    // One zero and one negative column: 82 of the 84 queens remain, each covering 11 x 11 pixels.
    fx[10] = 0;
    fx[20] = -3;
    ShowFerz(f.v, 84, f.cellSize, fx, fy);
    QCOMPARE(Count(f.Board(), kBlueRgb), 82 * 11 * 11);
    // Queen 10 would have stood in column 10, row 75, whose top left pixel is (99, 99).
    QVERIFY(f.v.picDoska->Point(11 * 9, 11 * (84 - 75)) != int64_t(kQueenBlue));  // queen 10 skipped
    // Arrays shorter than n are read only as far as they go.
    f.Draw(84);
    // Five entries leave queens 1 to 4, as index 0 is unused. The board was redrawn just before,
    // so the earlier marks do not count.
    fx.resize(5);
    fy.resize(5);
    ShowFerz(f.v, 84, f.cellSize, fx, fy);
    QCOMPARE(Count(f.Board(), kBlueRgb), 4 * 11 * 11);
}

void TestBoardDraw::queensOffTheBoardDrawNothing_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // One board for each way of drawing: the full picture, the scaled picture, the 11-pixel mark
    // and the single pixel.
    for (const int n : {6, 17, 84, 1000}) {
        const QByteArray tag = QByteArray::number(n);
        QTest::newRow(tag + ": column 0") << n << 0 << 1;
        QTest::newRow(tag + ": row 0") << n << 1 << 0;
        QTest::newRow(tag + ": column n + 1") << n << n + 1 << 1;
        QTest::newRow(tag + ": row n + 1") << n << 1 << n + 1;
        QTest::newRow(tag + ": most negative") << n << INT_MIN << INT_MIN;
        QTest::newRow(tag + ": most positive") << n << INT_MAX << INT_MAX;
        QTest::newRow(tag + ": mixed extremes") << n << INT_MIN << INT_MAX;
    }
    // 60 × 2^30 is 0 in 32-bit arithmetic: a position computed in 32 bits would land on the board.
    QTest::newRow("6: column wraps in 32 bits") << 6 << (1 << 30) + 1 << 1;
    // Here 6 - y is 2^30, so the line offset wraps in the same way as the column offset does
    // above.
    QTest::newRow("6: row wraps in 32 bits") << 6 << 1 << 6 - (1 << 30);
}

void TestBoardDraw::queensOffTheBoardDrawNothing()
{
    QFETCH(int, n);
    QFETCH(int, x);
    QFETCH(int, y);
    BoardFixture f;
    f.Draw(n);
    // An untouched copy of the board is the whole expectation: no pixel may change, whichever way
    // the position is out of range.
    const QImage before = f.Board().copy();
    UstanovkaFerzja(f.v, n, f.cellSize, x, y);
    QCOMPARE(f.Board(), before);
}

// Supplies main() for this test program. The moc output is included below because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(TestBoardDraw)
#include "tst_draw.moc"
