// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture box: sizes, the retained image and its drawing operations, painting, clipping.
#include "Colors.h"
#include "PictureBox.h"

#include <QPainter>
#include <QtTest>
#include <climits>

namespace {
// The box takes these values as they stand, with red in the lowest byte, while QImage pixels have
// red and blue the other way round. Any comparison with a QImage pixel therefore goes through
// BgrToRgb first.
constexpr uint32_t kRed = 0x0000FFu;  // 0x00BBGGRR
constexpr uint32_t kGreen = 0x00FF00u;
constexpr uint32_t kBlue = 0xFF0000u;

// A box of the given inner size with a white retained image.
std::unique_ptr<PictureBox> WhiteBox(int w, int h)
{
    // Cls comes last so that it clears the image at its final size. Setting the back colour alone
    // leaves existing pixels as they are.
    auto box = std::make_unique<PictureBox>();
    box->SetBackColor(kColorWhite);
    box->Move(0, 0, w, h);
    box->Cls();
    return box;
}

// Reads the box back through Point, pixel by pixel over the inner size. The colour is widened to
// int64_t because Point answers in that type, with -1 kept for positions outside the image.
int CountColor(const PictureBox& box, uint32_t bgr)
{
    int count = 0;
    for (int y = 0; y < box.ScaleHeight(); ++y) {
        for (int x = 0; x < box.ScaleWidth(); ++x) {
            count += box.Point(x, y) == int64_t(bgr) ? 1 : 0;
        }
    }
    return count;
}

// 60 x 60: left half red, right half green, one blue pixel in the top-left corner.
QImage TwoHalves()
{
    // RGB32 matters: QImage comparison also looks at the format, and this picture is later
    // compared directly with a copy of the box's image.
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(BgrToRgb(kGreen));
    // The painter is a temporary, so it has finished with the image at the semicolon, before
    // setPixel writes to it.
    QPainter(&image).fillRect(0, 0, 30, 60, QColor::fromRgb(BgrToRgb(kRed)));
    // The single odd pixel makes the picture differ from its vertical mirror image, so a flipped
    // or shifted copy cannot compare equal.
    image.setPixel(0, 0, BgrToRgb(kBlue));
    return image;
}
}  // namespace

// Exercises the box mostly through its retained image: a test draws, then reads back with Point or
// Image. The last three tests also paint the widget into a picture, to check border, scaling and
// clipping. Qt Test runs a slot once for each row of the _data slot of the same name. The class
// holds no state and the tests build their own boxes, so none depends on another having run.
class TestPictureBox : public QObject {
    Q_OBJECT
private slots:
    void borderMakesInnerSizeSmaller_data();
    void borderMakesInnerSizeSmaller();
    void negativeSizesAreIgnored();
    void resizeKeepsPixelsAndFillsNewAreaWithBackColor();
    void pointIsMinusOneOutside_data();
    void pointIsMinusOneOutside();
    void lineBoxIncludesBothCornersInAnyOrder();
    void spacedPixelsAreThePSetPixels_data();
    void spacedPixelsAreThePSetPixels();
    void drawingOutsideTheImage_data();
    void drawingOutsideTheImage();
    void paintPictureAtItsOwnSizeCopiesPixelForPixel();
    void paintPictureScalesIntoTheRectangle();
    void paintPictureClipsAtTheEdges();
    void paintPictureOfNoSizeDrawsNothing();
    void paintShowsTheImageInsideTheBorder();
    void denseScreenShowsExactPixelBlocks();
    void containerPlacesAndClipsChildren();
};

void TestPictureBox::borderMakesInnerSizeSmaller_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<int>("outerW");
    QTest::addColumn<int>("outerH");
    QTest::addColumn<int>("innerW");
    QTest::addColumn<int>("innerH");
    QTest::newRow("no border") << false << 401 << 409 << 401 << 409;
    // The border takes 2 pixels on each side: 401 - 4 = 397 and 409 - 4 = 405.
    QTest::newRow("standard border") << true << 401 << 409 << 397 << 405;
    // 3 - 4 and 0 - 4 are both negative, so the inner size must stop at 0.
    QTest::newRow("border wider than the box") << true << 3 << 0 << 0 << 0;
}

void TestPictureBox::borderMakesInnerSizeSmaller()
{
    QFETCH(bool, border);
    QFETCH(int, outerW);
    QFETCH(int, outerH);
    PictureBox box;
    box.SetBorder(border);
    box.Move(5, 6, outerW, outerH);
    QCOMPARE(box.Width(), outerW);
    QCOMPARE(box.Height(), outerH);
    QTEST(box.ScaleWidth(), "innerW");
    QTEST(box.ScaleHeight(), "innerH");
    // The image follows the inner size, not the outer one; this also holds for the 0 x 0 row, as a
    // null QImage reports that size.
    QCOMPARE(box.Image().size(), QSize(box.ScaleWidth(), box.ScaleHeight()));
    QCOMPARE(box.Left(), 5);
    QCOMPARE(box.Top(), 6);
}

void TestPictureBox::negativeSizesAreIgnored()
{
    PictureBox box;
    box.Move(0, 0, 30, 40);
    box.SetWidth(-1);
    box.SetHeight(-5);
    // Refusal goes by argument, not by call: the negative position is taken while the negative
    // sizes leave 30 x 40 in place.
    box.Move(-7, -8, -1, -1);
    QCOMPARE(box.Width(), 30);
    QCOMPARE(box.Height(), 40);
    QCOMPARE(box.Left(), -7);
    QCOMPARE(box.Top(), -8);
}

void TestPictureBox::resizeKeepsPixelsAndFillsNewAreaWithBackColor()
{
    // The box is hidden, as the board is while it is resized: the image must follow at once.
    QWidget parent;
    // The parent owns the box and deletes it at the end of the test.
    auto* box = new PictureBox(&parent);
    box->SetVisibleFlag(false);
    box->SetBackColor(kColorWhite);
    box->Move(0, 0, 10, 10);
    box->Cls();
    box->PSet(9, 9, kRed);
    // Changed after Cls on purpose: the old pixels stay white, so green can only come from the
    // areas that the two resizes add.
    box->SetBackColor(kGreen);
    box->SetWidth(20);
    box->SetHeight(15);
    QCOMPARE(box->Image().size(), QSize(20, 15));
    QCOMPARE(box->Point(9, 9), int64_t(kRed));
    QCOMPARE(box->Point(0, 0), int64_t(kColorWhite));
    QCOMPARE(box->Point(10, 0), int64_t(kGreen));
    QCOMPARE(box->Point(0, 10), int64_t(kGreen));
    QCOMPARE(box->Point(19, 14), int64_t(kGreen));
    // Shrinking cuts columns off the right and leaves the height at 15.
    box->SetWidth(5);
    QCOMPARE(box->Image().size(), QSize(5, 15));
    QCOMPARE(box->Point(4, 0), int64_t(kColorWhite));
}

void TestPictureBox::pointIsMinusOneOutside_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Signed 64 bits keep -1 apart from every 32-bit colour value.
    QTest::addColumn<qint64>("expected");
    QTest::newRow("top-left") << 0 << 0 << qint64(kRed);
    QTest::newRow("bottom-right") << 7 << 4 << qint64(kRed);
    QTest::newRow("left of it") << -1 << 0 << qint64(-1);
    QTest::newRow("above it") << 0 << -1 << qint64(-1);
    QTest::newRow("right of it") << 8 << 0 << qint64(-1);
    QTest::newRow("below it") << 0 << 5 << qint64(-1);
    QTest::newRow("most negative") << INT_MIN << INT_MIN << qint64(-1);
    QTest::newRow("most positive") << INT_MAX << INT_MAX << qint64(-1);
}

void TestPictureBox::pointIsMinusOneOutside()
{
    auto box = WhiteBox(8, 5);
    // Fills the whole 8 x 5 image, so the corner rows of the table find red rather than the
    // background.
    box->LineBF(0, 0, 7, 4, kRed);
    QFETCH(int, x);
    QFETCH(int, y);
    QTEST(qint64(box->Point(x, y)), "expected");
}

void TestPictureBox::lineBoxIncludesBothCornersInAnyOrder()
{
    auto box = WhiteBox(10, 10);
    box->LineBF(6, 5, 2, 3, kRed);  // corners given bottom-right first
    // Both ends count: x runs from 2 to 6, which is 5 columns, and y from 3 to 5, which is 3 rows.
    QCOMPARE(CountColor(*box, kRed), 5 * 3);
    QCOMPARE(box->Point(2, 3), int64_t(kRed));
    QCOMPARE(box->Point(6, 5), int64_t(kRed));
    QCOMPARE(box->Point(1, 3), int64_t(kColorWhite));
    QCOMPARE(box->Point(7, 5), int64_t(kColorWhite));
    QCOMPARE(box->Point(2, 6), int64_t(kColorWhite));
    box->LineBF(4, 4, 4, 4, kBlue);  // a one-pixel box
    QCOMPARE(CountColor(*box, kBlue), 1);
}

void TestPictureBox::spacedPixelsAreThePSetPixels_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("count");
    QTest::newRow("every other from 0") << 0 << 3 << 2 << 10;
    QTest::newRow("every other from 1") << 1 << 3 << 2 << 10;
    QTest::newRow("runs past the right edge") << 5 << 0 << 3 << 100;
    // Gives x = -7, -4, -1, 2, 5, 8: the first three are skipped and the last three drawn.
    QTest::newRow("starts left of the row") << -7 << 19 << 3 << 6;
    // The first pixel inside is index 2^30, at x = 0. Its offset of 2^31 no longer fits in an int,
    // so the sum needs 64 bits.
    QTest::newRow("starts far left") << INT_MIN << 2 << 2 << INT_MAX;
    // Only index 2 lands in the row: -2000000000 + 2 * 1000000001 = 2.
    QTest::newRow("far left, step reaching in") << -2000000000 << 2 << 1000000001 << 3;
    QTest::newRow("starts right of the row") << 20 << 2 << 1 << 5;
    QTest::newRow("row above") << 0 << -1 << 1 << 20;
    QTest::newRow("row below") << 0 << 20 << 1 << 20;
    QTest::newRow("no pixels") << 0 << 0 << 1 << 0;
    QTest::newRow("step 0 draws nothing") << 0 << 0 << 0 << 5;
}

void TestPictureBox::spacedPixelsAreThePSetPixels()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, step);
    QFETCH(int, count);
    auto spaced = WhiteBox(20, 20);
    spaced->PSetSpaced(x, y, step, count, kRed);
    auto single = WhiteBox(20, 20);
    // Index by index, skipping straight to the first one that can land in the row.
    const int64_t start = step >= 1 && x < 0 ? (-int64_t(x) + step - 1) / step : 0;
    // For x = -7 and step 3 the start is (7 + 2) / 3 = 3, which gives x = 2. Without that jump the
    // far left rows would take about a billion turns. The step test keeps a step of 0 from drawing
    // or looping at all.
    for (int64_t i = start; step >= 1 && i < count && int64_t(x) + i * step < 20; ++i) {
        single->PSet(int32_t(int64_t(x) + i * step), y, kRed);
    }
    // Comparing whole images also catches pixels drawn where none belong.
    QCOMPARE(spaced->Image(), single->Image());
}

void TestPictureBox::drawingOutsideTheImage_data()
{
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y2");
    QTest::addColumn<int>("painted");  // red pixels expected in the 10 x 10 image
    QTest::newRow("far left") << INT_MIN << 0 << INT_MIN + 59 << 9 << 0;
    QTest::newRow("far right") << INT_MAX - 59 << 0 << INT_MAX << 9 << 0;
    QTest::newRow("far above") << 0 << INT_MIN << 9 << INT_MIN + 59 << 0;
    QTest::newRow("just right") << 10 << 0 << 20 << 9 << 0;
    QTest::newRow("just below") << 0 << 10 << 9 << 20 << 0;
    // This box is 2^32 pixels wide, more than 32 bits can hold, yet must fill all 100 pixels.
    QTest::newRow("whole range") << INT_MIN << INT_MIN << INT_MAX << INT_MAX << 100;
    QTest::newRow("two rows across") << INT_MIN << 2 << INT_MAX << 3 << 20;
    // Only x = 0 with y = 0 and y = 1 lies inside, hence 2.
    QTest::newRow("overlapping corner") << -5 << -5 << 0 << 1 << 2;
}

void TestPictureBox::drawingOutsideTheImage()
{
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, x2);
    QFETCH(int, y2);
    QFETCH(int, painted);
    auto box = WhiteBox(10, 10);
    box->LineBF(x1, y1, x2, y2, kRed);
    QCOMPARE(CountColor(*box, kRed), painted);

    auto points = WhiteBox(10, 10);
    points->PSet(x1, y1, kRed);
    points->PSet(x2, y2, kRed);
    const auto inside = [](int x, int y) { return x >= 0 && x < 10 && y >= 0 && y < 10; };
    // The second point counts only if it differs from the first, since setting one pixel twice
    // still leaves one red pixel.
    const int expected = (inside(x1, y1) ? 1 : 0) + (inside(x2, y2) && (x2 != x1 || y2 != y1) ? 1 : 0);
    QCOMPARE(CountColor(*points, kRed), expected);

    auto picture = WhiteBox(10, 10);
    picture->PaintPicture(TwoHalves(), x1, y1, 60, 60);
    // Widened before adding: for the "far right" row, INT_MAX - 59 + 60 would overflow an int.
    const bool meets = int64_t(x1) + 60 > 0 && x1 < 10 && int64_t(y1) + 60 > 0 && y1 < 10;
    // The picture contains no white, so any part of it that lands on the box lowers the white
    // count below 100.
    QCOMPARE(CountColor(*picture, kColorWhite) < 100, meets);
}

void TestPictureBox::paintPictureAtItsOwnSizeCopiesPixelForPixel()
{
    auto box = WhiteBox(100, 80);
    const QImage picture = TwoHalves();
    box->PaintPicture(picture, 20, 10, 60, 60);
    QCOMPARE(box->Image().copy(20, 10, 60, 60), picture);
    // These three points lie just past the left, right and bottom edges of the copy, which covers
    // x 20 to 79 and y 10 to 69.
    QCOMPARE(box->Point(19, 10), int64_t(kColorWhite));
    QCOMPARE(box->Point(80, 69), int64_t(kColorWhite));
    QCOMPARE(box->Point(20, 70), int64_t(kColorWhite));
}

void TestPictureBox::paintPictureScalesIntoTheRectangle()
{
    auto box = WhiteBox(40, 40);
    // The target spans x 5 to 24 and y 5 to 16, with the seam at x = 15. The probes at 13 and 17
    // keep clear of it, and none sits at the top-left corner, where the blue pixel goes.
    box->PaintPicture(TwoHalves(), 5, 5, 20, 12);
    // The rectangle is covered exactly; away from the seam the halves keep their colours.
    QCOMPARE(CountColor(*box, kColorWhite), 40 * 40 - 20 * 12);
    QCOMPARE(box->Point(6, 16), int64_t(kRed));
    QCOMPARE(box->Point(13, 10), int64_t(kRed));
    QCOMPARE(box->Point(17, 10), int64_t(kGreen));
    QCOMPARE(box->Point(24, 16), int64_t(kGreen));
    QCOMPARE(box->Point(25, 16), int64_t(kColorWhite));
    QCOMPARE(box->Point(5, 17), int64_t(kColorWhite));
}

void TestPictureBox::paintPictureClipsAtTheEdges()
{
    auto box = WhiteBox(50, 50);
    box->PaintPicture(TwoHalves(), -30, 20, 60, 60);  // only the green half lands on the box
    QCOMPARE(box->Point(0, 20), int64_t(kGreen));
    QCOMPARE(box->Point(29, 49), int64_t(kGreen));
    QCOMPARE(box->Point(30, 20), int64_t(kColorWhite));
    QCOMPARE(box->Point(0, 19), int64_t(kColorWhite));
    // Columns 0 to 29 and rows 20 to 49 remain after clipping.
    QCOMPARE(CountColor(*box, kGreen), 30 * 30);

    // A destination far larger than the box: only the covered part is sampled. Its middle,
    // where the box lies, is the seam between the halves: green from x = 0 on.
    auto huge = WhiteBox(20, 20);
    huge->PaintPicture(TwoHalves(), -100000, 0, 200000, 10);
    QCOMPARE(CountColor(*huge, kGreen), 20 * 10);
    // The seam moves to -99981 + 100000 = 19, so only the last column is green. The bottom edge,
    // 10 + INT_MAX, lies beyond the range of int.
    huge->PaintPicture(TwoHalves(), -99981, 10, 200000, INT_MAX);
    QCOMPARE(huge->Point(0, 19), int64_t(kRed));
    QCOMPARE(huge->Point(19, 19), int64_t(kGreen));
}

void TestPictureBox::paintPictureOfNoSizeDrawsNothing()
{
    auto box = WhiteBox(20, 20);
    // Zero width, negative height and a null picture each have to leave the box untouched.
    box->PaintPicture(TwoHalves(), 0, 0, 0, 10);
    box->PaintPicture(TwoHalves(), 0, 0, 10, -10);
    box->PaintPicture(QImage(), 0, 0, 10, 10);
    QCOMPARE(CountColor(*box, kColorWhite), 400);
}

void TestPictureBox::paintShowsTheImageInsideTheBorder()
{
    PictureBox box;
    box.SetBorder(true);
    box.SetBackColor(kColorWhite);
    box.Move(0, 0, 24, 24);
    box.Cls();
    // Paints just the left half of the 20 x 20 image, so a sideways shift in the painted result
    // shows.
    box.LineBF(0, 0, 9, 19, kRed);
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Holds at a device pixel ratio of 1, since grab returns device pixels.
    QCOMPARE(shown.size(), QSize(24, 24));
    QCOMPARE(shown.copy(2, 2, 20, 20), box.Image());
    // The sunken edge is drawn in the border, not in the image's colours.
    QVERIFY(shown.pixel(0, 0) != BgrToRgb(kRed) && shown.pixel(0, 0) != BgrToRgb(kColorWhite));
    QVERIFY(shown.pixel(1, 12) != BgrToRgb(kRed));
}

void TestPictureBox::denseScreenShowsExactPixelBlocks()
{
    // A checkerboard of single pixels is the worst case for a smoothing scale.
    auto box = WhiteBox(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = (y % 2); x < 16; x += 2) {
            box->PSet(x, y, 0x424242u);
        }
    }
    for (const int ratio : {2, 3}) {
        QImage screen(16 * ratio, 16 * ratio, QImage::Format_RGB32);
        // Makes the 32 or 48 device pixels count as 16 logical ones, so the box fills the screen
        // exactly. It must be set before rendering.
        screen.setDevicePixelRatio(ratio);
        screen.fill(Qt::black);
        box->render(&screen);
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                // Integer division maps each block back to its source pixel: at ratio 2, screen
                // columns 4 and 5 both come from column 2.
                QCOMPARE(screen.pixel(x, y), box->Image().pixel(x / ratio, y / ratio));
            }
        }
    }
}

void TestPictureBox::containerPlacesAndClipsChildren()
{
    PictureBox frame;
    frame.SetBorder(true);
    frame.SetAutoRedraw(false);
    frame.SetBackColor(kColorWhite);
    frame.Move(0, 0, 30, 30);
    auto* child = new PictureBox(frame.Container());
    child->SetBackColor(kRed);
    child->Move(-5, -5, 100, 100);  // larger than the frame on every side
    child->Cls();
    // The child's (5, 5) is the container's origin, which sits 2 pixels into the frame, behind the
    // border.
    QCOMPARE(child->mapTo(&frame, QPoint(5, 5)), QPoint(2, 2));
    const QImage shown = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 30; ++i) {
        for (const QPoint p : {QPoint(i, 0), QPoint(i, 1), QPoint(i, 28), QPoint(i, 29), QPoint(0, i), QPoint(29, i)}) {
            QVERIFY2(shown.pixel(p) != BgrToRgb(kRed), "a child drew over the border");
        }
    }
    // The first and last pixels inside the border must be the child's, so clipping may not take
    // too much either.
    QCOMPARE(shown.pixel(2, 2), BgrToRgb(kRed));
    QCOMPARE(shown.pixel(27, 27), BgrToRgb(kRed));
    // Growing the frame grows the area its children may use.
    frame.Move(0, 0, 40, 40);
    QCOMPARE(frame.Container()->size(), QSize(36, 36));
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
