// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProkrutkaM.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>

namespace {
constexpr int32_t kSideMargin = 8;
constexpr int kWheelNotch = 120;  // the angle of one wheel notch, in eighths of a degree

int16_t ToInt16(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// Length, LargeChange, Max and SmallChange of a needed bar, in this order; the steps stay at
// least 1 however short the bar is.
void SetUpBar(ScrollBar* bar, bool horizontal, int32_t length, int32_t boardSide)
{
    if (horizontal) {
        bar->SetWidth(std::max(0, length));
    } else {
        bar->SetHeight(std::max(0, length));
    }
    const int32_t shown = horizontal ? bar->Width() : bar->Height();
    bar->SetLargeChange(ToInt16(std::max(1, shown)));
    bar->SetMax(ToInt16(int64_t(boardSide) - shown));
    bar->SetSmallChange(ToInt16(std::max(1, shown / 2)));
}
// The wheel anywhere over the frame (the board, the notice, the corner) moves the bars: a notch is
// one SmallChange, the vertical wheel moves VScroll1, the horizontal wheel or Shift with the
// vertical one moves HScroll1. Touchpads send fractions of a notch, which add up. The bars' own
// Value keeps the step inside Min..Max and moves the board through Change.
class WheelScroller final : public QObject {
public:
    WheelScroller(ScrollBar* horizontal, ScrollBar* vertical, QObject* parent)
        : QObject(parent), horizontal_(horizontal), vertical_(vertical)
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QPoint delta = wheel->angleDelta();
        if (wheel->modifiers() & Qt::ShiftModifier)
            delta = delta.transposed();
        Step(horizontal_, horizontalRest_, delta.x());
        Step(vertical_, verticalRest_, delta.y());
        return true;
    }

private:
    // A positive angle turns the wheel away from the user or to the left: towards Value 0.
    static void Step(ScrollBar* bar, int& rest, int delta)
    {
        if (delta == 0 || !bar->VisibleFlag())
            return;
        rest += delta;
        const int notches = rest / kWheelNotch;
        rest -= notches * kWheelNotch;
        if (notches != 0)
            bar->SetValue(ToInt16(int64_t(bar->Value()) - int64_t(notches) * bar->SmallChange()));
    }

    ScrollBar* horizontal_;
    ScrollBar* vertical_;
    int horizontalRest_ = 0;
    int verticalRest_ = 0;
};

// A bar gives the keyboard focus to the board at once, so the board takes the keys a focused bar
// would: they move the bar that passed the focus on (the vertical one when the focus came another
// way, the other one while that is hidden). The arrows up and left step one SmallChange towards
// Min, down and right towards Max; Page Up and Page Down step one LargeChange; Home and End go to
// Min and Max. The bar's own Value keeps it inside Min..Max, as for the wheel.
class KeyScroller final : public QObject {
public:
    KeyScroller(ScrollBar* horizontal, ScrollBar* vertical, QObject* parent)
        : QObject(parent), horizontal_(horizontal), vertical_(vertical), focused_(vertical)
    { }

    void FocusFrom(ScrollBar* bar) { focused_ = bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        ScrollBar* other = focused_ == vertical_ ? horizontal_ : vertical_;
        ScrollBar* bar = focused_->VisibleFlag() ? focused_ : other->VisibleFlag() ? other : nullptr;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (bar == nullptr || key->modifiers() & ~Qt::KeypadModifier)
            return QObject::eventFilter(watched, event);
        const int64_t value = bar->Value();
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            bar->SetValue(ToInt16(value - bar->SmallChange()));
            return true;
        case Qt::Key_Down:
        case Qt::Key_Right:
            bar->SetValue(ToInt16(value + bar->SmallChange()));
            return true;
        case Qt::Key_PageUp:
            bar->SetValue(ToInt16(value - bar->LargeChange()));
            return true;
        case Qt::Key_PageDown:
            bar->SetValue(ToInt16(value + bar->LargeChange()));
            return true;
        case Qt::Key_Home:
            bar->SetValue(bar->Min());
            return true;
        case Qt::Key_End:
            bar->SetValue(bar->Max());
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    ScrollBar* horizontal_;
    ScrollBar* vertical_;
    ScrollBar* focused_;
};
}  // namespace

void Prokrutka(BoardView& v)
{
    const int32_t frameW = v.picControl->ScaleWidth();
    const int32_t frameH = v.picControl->ScaleHeight();
    const int32_t boardW = v.picDoska->ScaleWidth();
    const int32_t boardH = v.picDoska->ScaleHeight();

    // How much of the board does not fit; each bar takes room from the other direction.
    int32_t dx = boardW - frameW;
    int32_t dy = boardH - frameH;
    if (dy > 0) {
        dx += kBarThickness;
    }
    if (dx > 0) {
        dy += kBarThickness;
    }

    if (dx > 0) {
        SetUpBar(v.HScroll1, true, dy > 0 ? frameW - kBarThickness : frameW, boardW);
    } else {
        v.HScroll1->SetValue(0);
    }
    v.HScroll1->SetVisibleFlag(dx > 0);

    if (dy > 0) {
        SetUpBar(v.VScroll1, false, dx > 0 ? frameH - kBarThickness : frameH, boardH);
    } else {
        v.VScroll1->SetValue(0);
    }
    v.VScroll1->SetVisibleFlag(dy > 0);

    v.PctrUgol->SetVisibleFlag(dx > 0 && dy > 0);
}

void FormResize(BoardView& v, int32_t formScaleWidth, int32_t formScaleHeight, bool minimised)
{
    if (minimised) {
        return;
    }
    const int32_t top = v.picControl->Top();
    v.picControl->Move(kSideMargin, top, std::max(0, formScaleWidth - 2 * kSideMargin),
                       std::max(0, formScaleHeight - top));
    const int32_t frameW = v.picControl->ScaleWidth();
    const int32_t frameH = v.picControl->ScaleHeight();
    v.VScroll1->SetLeft(frameW - kBarThickness);
    v.HScroll1->SetTop(frameH - kBarThickness);
    v.PctrUgol->Move(frameW - kBarThickness, frameH - kBarThickness, kBarThickness, kBarThickness);
    Prokrutka(v);
}

void ConnectScrollBars(const BoardView& v)
{
    PictureBox* board = v.picDoska;
    ScrollBar* h = v.HScroll1;
    ScrollBar* vbar = v.VScroll1;
    const auto followH = [board, h] { board->SetLeft(-h->Value()); };
    const auto followV = [board, vbar] { board->SetTop(-vbar->Value()); };
    QObject::connect(h, &ScrollBar::Change, board, followH);
    QObject::connect(h, &ScrollBar::Scroll, board, followH);
    QObject::connect(vbar, &ScrollBar::Change, board, followV);
    QObject::connect(vbar, &ScrollBar::Scroll, board, followV);
    // The keyboard focus stays on the board, which moves the bar that passed it on with the keys.
    auto* keys = new KeyScroller(h, vbar, board);
    board->installEventFilter(keys);
    v.picControl->installEventFilter(keys);
    QObject::connect(h, &ScrollBar::GotFocus, board, [board, keys, h] {
        keys->FocusFrom(h);
        board->setFocus();
    });
    QObject::connect(vbar, &ScrollBar::GotFocus, board, [board, keys, vbar] {
        keys->FocusFrom(vbar);
        board->setFocus();
    });
    // Wheel events over the frame's children come up to the frame unless a child takes them.
    v.picControl->installEventFilter(new WheelScroller(h, vbar, v.picControl));
}
