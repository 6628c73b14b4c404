// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The scroll bar: 16-bit properties, and which of Change and Scroll each action raises.
#include "ScrollBar.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {
// A shown horizontal bar 200 x 17 with Max 100, SmallChange 5, LargeChange 20.
struct Bar {
    // The bar's initializer takes the window's address as its parent, so the window has to come
    // first. The parent also owns the bar, which is why nothing here deletes it.
    QWidget window;
    ScrollBar* bar = new ScrollBar(Qt::Horizontal, &window);
    Bar()
    {
        window.resize(220, 40);
        bar->setGeometry(0, 0, 200, 17);
        bar->SetMax(100);
        bar->SetSmallChange(5);
        bar->SetLargeChange(20);
        window.show();
    }
    // Asks the style where one piece of the bar lies, from an option filled with the bar's present
    // range, position and steps. The rectangle holds only for the state at the call: once the
    // value moves, so do the thumb and the troughs, and a caller must ask again.
    QRect Part(QStyle::SubControl part) const
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }
};
}  // namespace

class TestScrollBar : public QObject {
    Q_OBJECT
private slots:
    void newBarHasTheRuntimeDefaults();
    void writingValueRaisesChangeOnlyWhenItMoves();
    void valueStaysWithinMinAndMax_data();
    void valueStaysWithinMinAndMax();
    void loweringMaxBelowValueClampsAndRaisesChange();
    void stepsBelowOneAndNegativeSizesAreIgnored();
    void clicksOnArrowAndTroughRaiseChange();
    void draggingRaisesScrollThenOneChange();
    void aDragBackToTheStartRaisesNoChange();
    void takingTheFocusRaisesGotFocus();
};

// Uses a bare bar, since Bar overwrites Max and both steps. 32767 is the largest int16_t, so a new
// bar covers every non-negative 16-bit value.
void TestScrollBar::newBarHasTheRuntimeDefaults()
{
    ScrollBar bar(Qt::Vertical);
    QCOMPARE(bar.Min(), int16_t(0));
    QCOMPARE(bar.Max(), int16_t(32767));
    QCOMPARE(bar.Value(), int16_t(0));
    QCOMPARE(bar.SmallChange(), int16_t(1));
    QCOMPARE(bar.LargeChange(), int16_t(1));
}

void TestScrollBar::writingValueRaisesChangeOnlyWhenItMoves()
{
    Bar b;
    QSignalSpy change(b.bar, &ScrollBar::Change);
    QSignalSpy scroll(b.bar, &ScrollBar::Scroll);
    // -1 is outside 0 to 100, so a handler that never ran cannot pass for one that saw the value.
    int valueSeen = -1;
    connect(b.bar, &ScrollBar::Change, this, [&] { valueSeen = b.bar->Value(); });
    b.bar->SetValue(40);
    QCOMPARE(change.count(), 1);
    QCOMPARE(valueSeen, 40);  // raised at once, with the new value in place
    // Writing the value already held is no move, so the count stays at 1.
    b.bar->SetValue(40);
    QCOMPARE(change.count(), 1);
    b.bar->SetValue(0);
    QCOMPARE(change.count(), 2);
    QCOMPARE(scroll.count(), 0);
}

// Each row sets Max first and then writes the value, with Min left at its default 0. Writing 32767
// against Max 100 reads back 100, and -32768 reads back 0.
void TestScrollBar::valueStaysWithinMinAndMax_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("write");
    QTest::addColumn<int>("value");
    QTest::newRow("inside") << 100 << 77 << 77;
    QTest::newRow("above Max") << 100 << 32767 << 100;
    QTest::newRow("below Min") << 100 << -32768 << 0;
    // A Max of -5 under a Min of 0 leaves 0 as the one possible value, so the 3 written here reads
    // back as 0.
    QTest::newRow("Max below Min is Min") << -5 << 3 << 0;
    QTest::newRow("largest Max") << 32767 << 32767 << 32767;
}

void TestScrollBar::valueStaysWithinMinAndMax()
{
    QFETCH(int, max);
    QFETCH(int, write);
    ScrollBar bar(Qt::Horizontal);
    // The columns are int and narrowed here; every number in the table fits in 16 bits.
    bar.SetMax(int16_t(max));
    bar.SetValue(int16_t(write));
    QTEST(int(bar.Value()), "value");
    QVERIFY(bar.Max() >= bar.Min());
}

void TestScrollBar::loweringMaxBelowValueClampsAndRaisesChange()
{
    Bar b;
    b.bar->SetValue(90);
    // Made after the value is set to 90, so that first move is not counted.
    QSignalSpy change(b.bar, &ScrollBar::Change);
    b.bar->SetMax(95);  // still above the value: nothing moves
    QCOMPARE(change.count(), 0);
    // Pulls the value from 90 down to 30. Change comes from the new limit alone, without a call to
    // SetValue.
    b.bar->SetMax(30);
    QCOMPARE(b.bar->Value(), int16_t(30));
    QCOMPARE(change.count(), 1);
}

void TestScrollBar::stepsBelowOneAndNegativeSizesAreIgnored()
{
    Bar b;
    b.bar->SetSmallChange(0);
    b.bar->SetLargeChange(-3);
    QCOMPARE(b.bar->SmallChange(), int16_t(5));
    QCOMPARE(b.bar->LargeChange(), int16_t(20));
    b.bar->SetWidth(-1);
    b.bar->SetHeight(-1);
    QCOMPARE(b.bar->Width(), 200);
    QCOMPARE(b.bar->Height(), 17);
    // Positions, unlike sizes, may be negative: -17 is taken as it is.
    b.bar->SetLeft(-17);
    b.bar->SetTop(3);
    QCOMPARE(b.bar->Left(), -17);
    QCOMPARE(b.bar->Top(), 3);
}

void TestScrollBar::clicksOnArrowAndTroughRaiseChange()
{
    Bar b;
    QSignalSpy change(b.bar, &ScrollBar::Change);
    QSignalSpy scroll(b.bar, &ScrollBar::Scroll);
    // The arrow adds SmallChange, 0 + 5 = 5; the trough then adds LargeChange, 5 + 20 = 25; the
    // other arrow takes 5 away, leaving 20.
    QTest::mouseClick(b.bar, Qt::LeftButton, {}, b.Part(QStyle::SC_ScrollBarAddLine).center());
    QCOMPARE(b.bar->Value(), int16_t(5));
    QCOMPARE(change.count(), 1);
    QTest::mouseClick(b.bar, Qt::LeftButton, {}, b.Part(QStyle::SC_ScrollBarAddPage).center());
    QCOMPARE(b.bar->Value(), int16_t(25));
    QCOMPARE(change.count(), 2);
    QTest::mouseClick(b.bar, Qt::LeftButton, {}, b.Part(QStyle::SC_ScrollBarSubLine).center());
    QCOMPARE(b.bar->Value(), int16_t(20));
    QCOMPARE(change.count(), 3);
    QCOMPARE(scroll.count(), 0);
}

void TestScrollBar::draggingRaisesScrollThenOneChange()
{
    Bar b;
    QSignalSpy change(b.bar, &ScrollBar::Change);
    QSignalSpy scroll(b.bar, &ScrollBar::Scroll);
    const QPoint start = b.Part(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(b.bar, Qt::LeftButton, {}, start);
    // The thumb is led 10, 20, 30 and 40 pixels from the press point. Each event names the left
    // button as held, without which the bar would not treat the move as a drag.
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(10 * step, 0)),
                         b.bar->mapToGlobal(QPointF(start + QPoint(10 * step, 0))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(b.bar, &move);
    }
    QVERIFY(b.bar->Value() > 0);
    // Only a lower bound, because how many pixels make one step of the value depends on the
    // style's thumb and trough lengths.
    QVERIFY(scroll.count() >= 2);
    QCOMPARE(change.count(), 0);  // nothing settles while the thumb is held
    // Released where the last move ended, so the release itself adds no distance.
    QTest::mouseRelease(b.bar, Qt::LeftButton, {}, start + QPoint(40, 0));
    QCOMPARE(change.count(), 1);
}

void TestScrollBar::aDragBackToTheStartRaisesNoChange()
{
    Bar b;
    b.bar->SetValue(50);
    QSignalSpy change(b.bar, &ScrollBar::Change);
    // Taken after the value is set, because the thumb for 50 lies elsewhere than the thumb for 0.
    const QPoint start = b.Part(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(b.bar, Qt::LeftButton, {}, start);
    for (const QPoint to : {start + QPoint(20, 0), start}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), b.bar->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(b.bar, &move);
    }
    QTest::mouseRelease(b.bar, Qt::LeftButton, {}, start);
    QCOMPARE(b.bar->Value(), int16_t(50));
    // The value is 50 at the press and 50 at the release, so the drag as a whole has moved
    // nothing.
    QCOMPARE(change.count(), 0);
}

void TestScrollBar::takingTheFocusRaisesGotFocus()
{
    Bar b;
    auto* other = new QLineEdit(&b.window);
    other->move(0, 20);
    other->show();
    // Keyboard focus works only in an active window, so the focus changes below have to wait for
    // it.
    QVERIFY(QTest::qWaitForWindowActive(&b.window));
    other->setFocus();
    // Made once the line edit has the focus, so the one signal counted is the one the click
    // causes.
    QSignalSpy gotFocus(b.bar, &ScrollBar::GotFocus);
    QTest::mouseClick(b.bar, Qt::LeftButton, {}, b.Part(QStyle::SC_ScrollBarAddPage).center());
    QCOMPARE(gotFocus.count(), 1);
    QCOMPARE(QApplication::focusWidget(), b.bar);
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestScrollBar)
#include "tst_scrollbar.moc"
