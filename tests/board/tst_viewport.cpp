// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The viewport: the frame follows the window, the bars follow the board, the board follows the bars.
#include "BoardFixture.h"
#include "Colors.h"

#include <QSpontaneKeyEvent>
#include <QtTest>

namespace {
// A wheel event as the window system delivers it over `target`, so that it travels up to the
// parents that do not take it.
void Wheel(QWidget* target, QPoint angle, Qt::KeyboardModifiers mods)
{
    const QPointF at(5, 5);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);  // sendEvent would make it a synthetic event again
}

struct Bars {
    bool hVisible;
    int hWidth, hLarge, hMax, hSmall;
    bool vVisible;
    int vHeight, vLarge, vMax, vSmall;
    bool corner;
};
}  // namespace
Q_DECLARE_METATYPE(Bars)

class TestViewport : public QObject {
    Q_OBJECT
private slots:
    void barsFollowTheBoard_data();
    void barsFollowTheBoard();
    void resizeLaysOutTheFrameBarsAndCorner();
    void barsAndCornerLieAboveTheBoard();
    void aWindowTooSmallKeepsWorking();
    void minimisedWindowIsLeftAlone();
    void growingPastTheBoardHidesTheBarsAndResetsIt();
    void growingWhileScrolledClampsTheValue();
    void newPoleReturnsTheBoardToTheCorner();
    void aBoardThatIsNotShownNeedsNoBars();
    void theBoardFollowsTheThumb();
    void clickingABarLeavesTheFocusOnTheBoard();
    void wheelMovesTheBars_data();
    void wheelMovesTheBars();
    void wheelLeavesAnUnneededBarAlone();
    void keysMoveTheFocusedBar_data();
    void keysMoveTheFocusedBar();
};

void TestViewport::barsFollowTheBoard_data()
{
    QTest::addColumn<int>("frameW");
    QTest::addColumn<int>("frameH");
    QTest::addColumn<int>("n");
    QTest::addColumn<Bars>("bars");
    QTest::newRow("example 1: 400 x 300, board 960")
        << 400 << 300 << 16 << Bars{true, 383, 383, 577, 191, true, 283, 283, 677, 141, true};
    QTest::newRow("example 2: the vertical bar forces the horizontal one")
        << 1000 << 700 << 17 << Bars{true, 983, 983, 3, 491, true, 683, 683, 303, 341, true};
    QTest::newRow("example 3: the horizontal bar forces the vertical one")
        << 980 << 1000 << 17 << Bars{true, 963, 963, 23, 481, true, 983, 983, 3, 491, true};
    QTest::newRow("board exactly the frame") << 960 << 960 << 16 << Bars{false, 0, 0, 0, 0, false, 0, 0, 0, 0, false};
    QTest::newRow("1 wider, 17 shorter: horizontal only")
        << 985 << 1003 << 17 << Bars{true, 985, 985, 1, 492, false, 0, 0, 0, 0, false};
    QTest::newRow("1 wider, 4 shorter: both")
        << 985 << 990 << 17 << Bars{true, 968, 968, 18, 484, true, 973, 973, 13, 486, true};
    QTest::newRow("taller only, 17 narrower")
        << 1003 << 900 << 17 << Bars{false, 0, 0, 0, 0, true, 900, 900, 86, 450, false};
}

void TestViewport::barsFollowTheBoard()
{
    QFETCH(int, frameW);
    QFETCH(int, frameH);
    QFETCH(int, n);
    QFETCH(Bars, bars);
    BoardFixture f;
    f.FrameInner(frameW, frameH);
    QCOMPARE(f.v.picControl->ScaleWidth(), frameW);
    QCOMPARE(f.v.picControl->ScaleHeight(), frameH);
    f.Draw(n);
    ScrollBar* h = f.v.HScroll1;
    ScrollBar* v = f.v.VScroll1;
    QCOMPARE(h->VisibleFlag(), bars.hVisible);
    QCOMPARE(v->VisibleFlag(), bars.vVisible);
    QCOMPARE(f.v.PctrUgol->VisibleFlag(), bars.corner);
    if (bars.hVisible) {
        QCOMPARE(h->Width(), bars.hWidth);
        QCOMPARE(int(h->LargeChange()), bars.hLarge);
        QCOMPARE(int(h->Max()), bars.hMax);
        QCOMPARE(int(h->SmallChange()), bars.hSmall);
    }
    if (bars.vVisible) {
        QCOMPARE(v->Height(), bars.vHeight);
        QCOMPARE(int(v->LargeChange()), bars.vLarge);
        QCOMPARE(int(v->Max()), bars.vMax);
        QCOMPARE(int(v->SmallChange()), bars.vSmall);
    }
    // At the far end the board's far edge meets the near edge of the other bar or of the frame.
    if (bars.hVisible) {
        h->SetValue(h->Max());
        QCOMPARE(f.v.picDoska->Left() + f.v.picDoska->Width(), h->Width());
    }
}

void TestViewport::resizeLaysOutTheFrameBarsAndCorner()
{
    BoardFixture f;
    FormResize(f.v, 420, 344, false);
    QCOMPARE(f.v.picControl->geometry(), QRect(8, 40, 404, 304));
    QCOMPARE(f.v.VScroll1->Left(), 383);
    QCOMPARE(f.v.VScroll1->Top(), 0);
    QCOMPARE(f.v.HScroll1->Left(), 0);
    QCOMPARE(f.v.HScroll1->Top(), 283);
    QCOMPARE(f.v.PctrUgol->geometry(), QRect(383, 283, 17, 17));
    // The placeholder board of 50 x 50 needs no bar.
    QVERIFY(!f.v.HScroll1->VisibleFlag());
    QVERIFY(!f.v.VScroll1->VisibleFlag());
    QVERIFY(!f.v.PctrUgol->VisibleFlag());
}

void TestViewport::barsAndCornerLieAboveTheBoard()
{
    BoardFixture f;
    f.form->show();
    f.FrameInner(400, 300);
    f.Draw(16);
    const QObjectList stack = f.v.picControl->Container()->children();
    const auto board = stack.indexOf(f.v.picDoska);
    QVERIFY(stack.indexOf(f.v.HScroll1) > board);
    QVERIFY(stack.indexOf(f.v.VScroll1) > board);
    QVERIFY(stack.indexOf(f.v.PctrUgol) > board);
    // The corner square shows the system menu colour over the board.
    const QImage shown = f.v.picControl->grab().toImage();
    QCOMPARE(shown.pixel(2 + 390, 2 + 290) | 0xFF000000u, ColorToRgb(kSysMenu));
}

void TestViewport::aWindowTooSmallKeepsWorking()
{
    // Sizes never go negative and the steps stay at least 1, however small the window.
    BoardFixture f;
    f.Draw(16);
    for (const QSize form : {QSize(10, 30), QSize(0, 0), QSize(21, 45), QSize(40, 70)}) {
        FormResize(f.v, form.width(), form.height(), false);
        QVERIFY(f.v.picControl->Width() >= 0 && f.v.picControl->Height() >= 0);
        QVERIFY(f.v.picControl->ScaleWidth() >= 0);
        for (ScrollBar* bar : {f.v.HScroll1, f.v.VScroll1}) {
            QVERIFY(bar->VisibleFlag());
            QVERIFY(bar->Width() >= 0 && bar->Height() >= 0);
            QVERIFY(bar->SmallChange() >= 1 && bar->LargeChange() >= 1);
            QVERIFY(bar->Value() >= 0 && bar->Value() <= bar->Max());
        }
    }
    QCOMPARE(f.v.HScroll1->Width(), 40 - 16 - 4 - 17);
    QCOMPARE(int(f.v.HScroll1->Max()), 960 - 3);
    QCOMPARE(int(f.v.HScroll1->SmallChange()), 1);
    FormResize(f.v, 2000, 1100, false);  // and it recovers
    QVERIFY(!f.v.HScroll1->VisibleFlag());
}

void TestViewport::minimisedWindowIsLeftAlone()
{
    BoardFixture f;
    f.FrameInner(400, 300);
    f.Draw(16);
    const QRect frame = f.v.picControl->geometry();
    FormResize(f.v, 100, 100, true);
    QCOMPARE(f.v.picControl->geometry(), frame);
    QCOMPARE(f.v.HScroll1->Width(), 383);
}

void TestViewport::growingPastTheBoardHidesTheBarsAndResetsIt()
{
    BoardFixture f;
    f.FrameInner(400, 300);
    f.Draw(16);
    f.v.HScroll1->SetValue(577);
    f.v.VScroll1->SetValue(300);
    QCOMPARE(f.v.picDoska->pos(), QPoint(-577, -300));
    f.FrameInner(1200, 1000);
    QVERIFY(!f.v.HScroll1->VisibleFlag());
    QVERIFY(!f.v.VScroll1->VisibleFlag());
    QVERIFY(!f.v.PctrUgol->VisibleFlag());
    QCOMPARE(f.v.HScroll1->Value(), int16_t(0));
    QCOMPARE(f.v.VScroll1->Value(), int16_t(0));
    QCOMPARE(f.v.picDoska->pos(), QPoint(0, 0));
}

void TestViewport::growingWhileScrolledClampsTheValue()
{
    BoardFixture f;
    f.FrameInner(400, 300);
    f.Draw(16);
    f.v.VScroll1->SetValue(677);
    f.FrameInner(400, 500);  // the bars stay, Max shrinks to 960 − 483
    QVERIFY(f.v.VScroll1->VisibleFlag());
    QCOMPARE(int(f.v.VScroll1->Max()), 477);
    QCOMPARE(f.v.VScroll1->Value(), int16_t(477));
    QCOMPARE(f.v.picDoska->Top(), -477);
}

void TestViewport::newPoleReturnsTheBoardToTheCorner()
{
    BoardFixture f;
    f.FrameInner(400, 300);
    f.Draw(16);
    f.v.HScroll1->SetValue(100);
    f.v.VScroll1->SetValue(200);
    f.Draw(17);
    QCOMPARE(f.v.HScroll1->Value(), int16_t(0));
    QCOMPARE(f.v.VScroll1->Value(), int16_t(0));
    QCOMPARE(f.v.picDoska->pos(), QPoint(0, 0));
    QCOMPARE(int(f.v.HScroll1->Max()), 986 - 383);
}

void TestViewport::aBoardThatIsNotShownNeedsNoBars()
{
    BoardFixture f;
    f.FrameInner(400, 300);
    f.Draw(16);
    f.Draw(1001);
    QVERIFY(!f.v.HScroll1->VisibleFlag());
    QVERIFY(!f.v.VScroll1->VisibleFlag());
    QVERIFY(!f.v.PctrUgol->VisibleFlag());
}

void TestViewport::theBoardFollowsTheThumb()
{
    BoardFixture f;
    f.form->show();
    f.FrameInner(400, 300);
    f.Draw(16);
    ScrollBar* h = f.v.HScroll1;
    // Dragging: the thumb's Scroll moves the board at every step.
    h->setSliderDown(true);
    h->setSliderPosition(120);
    QCOMPARE(f.v.picDoska->Left(), -120);
    h->setSliderPosition(300);
    QCOMPARE(f.v.picDoska->Left(), -300);
    h->setSliderDown(false);
    QCOMPARE(f.v.picDoska->Left(), -300);
    // A step of the vertical bar (an arrow click) moves the board by SmallChange.
    f.v.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(f.v.picDoska->Top(), -141);
    // A board pixel (x, y) is shown at (x − H.Value, y − V.Value) in the frame.
    const QPoint shownAt = f.v.picDoska->mapTo(f.v.picControl->Container(), QPoint(500, 200));
    QCOMPARE(shownAt, QPoint(500 - 300, 200 - 141));
}

void TestViewport::clickingABarLeavesTheFocusOnTheBoard()
{
    BoardFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f.FrameInner(400, 300);
    f.Draw(16);
    QTest::mouseClick(f.v.HScroll1, Qt::LeftButton, {}, QPoint(f.v.HScroll1->Width() - 40, 8));
    QCOMPARE(QApplication::focusWidget(), f.v.picDoska);
    QVERIFY(f.v.HScroll1->Value() > 0);
    QTest::mouseClick(f.v.VScroll1, Qt::LeftButton, {}, QPoint(8, f.v.VScroll1->Height() - 40));
    QCOMPARE(QApplication::focusWidget(), f.v.picDoska);
}

void TestViewport::wheelMovesTheBars_data()
{
    QTest::addColumn<QList<QPoint>>("angles");  // eighths of a degree; a notch is 120
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("h");  // the bars' Value after the wheel, from 200 and 200
    QTest::addColumn<int>("v");
    // The frame of worked example 1: SmallChange 191 across, 141 down; Max 577 and 677.
    QTest::newRow("a notch towards the user") << QList<QPoint>{{0, -120}} << false << 200 << 341;
    QTest::newRow("a notch away") << QList<QPoint>{{0, 120}} << false << 200 << 59;
    QTest::newRow("two notches away: stops at 0") << QList<QPoint>{{0, 240}} << false << 200 << 0;
    QTest::newRow("four notches: stops at Max") << QList<QPoint>{{0, -480}} << false << 200 << 677;
    QTest::newRow("shift: across") << QList<QPoint>{{0, -120}} << true << 391 << 200;
    QTest::newRow("horizontal wheel") << QList<QPoint>{{-120, 0}} << false << 391 << 200;
    QTest::newRow("horizontal wheel to the left") << QList<QPoint>{{120, 0}} << false << 9 << 200;
    QTest::newRow("eight eighths of a notch add up") << QList<QPoint>(8, {0, -15}) << false << 200 << 341;
    QTest::newRow("seven eighths do not") << QList<QPoint>(7, {0, -15}) << false << 200 << 200;
    QTest::newRow("three half notches: one step, half kept") << QList<QPoint>(3, {0, -60}) << false << 200 << 341;
    QTest::newRow("back and forth") << QList<QPoint>{{0, -90}, {0, 60}, {0, -90}} << false << 200 << 341;
}

void TestViewport::wheelMovesTheBars()
{
    QFETCH(QList<QPoint>, angles);
    QFETCH(bool, shift);
    BoardFixture f;
    f.form->show();
    f.FrameInner(400, 300);
    f.Draw(16);
    f.v.HScroll1->SetValue(200);
    f.v.VScroll1->SetValue(200);
    for (const QPoint& angle : angles)
        Wheel(f.v.picDoska, angle, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QTEST(int(f.v.HScroll1->Value()), "h");
    QTEST(int(f.v.VScroll1->Value()), "v");
    // The board follows the bars.
    QCOMPARE(f.v.picDoska->Left(), -f.v.HScroll1->Value());
    QCOMPARE(f.v.picDoska->Top(), -f.v.VScroll1->Value());
}

void TestViewport::wheelLeavesAnUnneededBarAlone()
{
    BoardFixture f;
    f.form->show();
    // The vertical bar of the earlier board keeps its Max when a board that fits hides it.
    f.FrameInner(400, 300);
    f.Draw(16);
    f.FrameInner(1000, 1000);
    QVERIFY(!f.v.VScroll1->VisibleFlag());
    Wheel(f.v.picDoska, {0, -120}, Qt::NoModifier);
    Wheel(f.v.picDoska, {-120, 0}, Qt::NoModifier);
    QCOMPARE(f.v.VScroll1->Value(), int16_t(0));
    QCOMPARE(f.v.HScroll1->Value(), int16_t(0));
    QCOMPARE(f.v.picDoska->pos(), QPoint(0, 0));
}

void TestViewport::keysMoveTheFocusedBar_data()
{
    QTest::addColumn<QString>("focusFrom");  // the bar clicked to focus the board, or "none" (Tab)
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("h");  // the bars' Value after the keys, from 200 and 200
    QTest::addColumn<int>("v");
    // The frame of worked example 1: SmallChange 191 across, 141 down; LargeChange 383 and 283;
    // Max 577 and 677.
    QTest::newRow("down") << "V" << QList<int>{Qt::Key_Down} << 200 << 341;
    QTest::newRow("up: stops at Min") << "V" << QList<int>{Qt::Key_Up, Qt::Key_Up} << 200 << 0;
    QTest::newRow("right on the vertical bar") << "V" << QList<int>{Qt::Key_Right} << 200 << 341;
    QTest::newRow("page down") << "V" << QList<int>{Qt::Key_PageDown} << 200 << 483;
    QTest::newRow("page down twice: stops at Max")
        << "V" << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 200 << 677;
    QTest::newRow("page up") << "V" << QList<int>{Qt::Key_PageUp} << 200 << 0;
    QTest::newRow("end, then home") << "V" << QList<int>{Qt::Key_End, Qt::Key_Home} << 200 << 0;
    QTest::newRow("end") << "V" << QList<int>{Qt::Key_End} << 200 << 677;
    QTest::newRow("across: right") << "H" << QList<int>{Qt::Key_Right} << 391 << 200;
    QTest::newRow("across: up") << "H" << QList<int>{Qt::Key_Up} << 9 << 200;
    QTest::newRow("across: page down") << "H" << QList<int>{Qt::Key_PageDown} << 577 << 200;
    QTest::newRow("across: end") << "H" << QList<int>{Qt::Key_End} << 577 << 200;
    QTest::newRow("across: home") << "H" << QList<int>{Qt::Key_Home} << 0 << 200;
    QTest::newRow("reached by Tab: the vertical bar") << "none" << QList<int>{Qt::Key_PageDown} << 200 << 483;
    // A frame taller than the board: the vertical bar is hidden and the keys go to the other one
    // (the whole width now: Max 560).
    QTest::newRow("no vertical bar: the horizontal one") << "tall" << QList<int>{Qt::Key_PageDown} << 560 << 0;
    QTest::newRow("other keys leave both") << "V" << QList<int>{Qt::Key_A, Qt::Key_Space} << 200 << 200;
}

// The board holds the focus a bar passes on and moves that bar with the keys, through the bar's
// own Value as the wheel does.
void TestViewport::keysMoveTheFocusedBar()
{
    QFETCH(QString, focusFrom);
    QFETCH(QList<int>, keys);
    BoardFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f.FrameInner(400, focusFrom == QLatin1String("tall") ? 1000 : 300);
    f.Draw(16);
    if (focusFrom == QLatin1String("H"))
        f.v.HScroll1->setFocus(Qt::MouseFocusReason);
    else if (focusFrom == QLatin1String("V"))
        f.v.VScroll1->setFocus(Qt::MouseFocusReason);
    else
        f.v.picDoska->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), f.v.picDoska);
    f.v.HScroll1->SetValue(200);
    f.v.VScroll1->SetValue(f.v.VScroll1->VisibleFlag() ? 200 : 0);
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTEST(int(f.v.HScroll1->Value()), "h");
    QTEST(int(f.v.VScroll1->Value()), "v");
    QCOMPARE(f.v.picDoska->Left(), -f.v.HScroll1->Value());
    QCOMPARE(f.v.picDoska->Top(), -f.v.VScroll1->Value());
}

QTEST_MAIN(TestViewport)
#include "tst_viewport.moc"
