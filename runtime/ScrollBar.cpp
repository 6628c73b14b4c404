// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScrollBar.h"

#include <algorithm>

// Turns QScrollBar's value changes into two signals: Scroll while the user drags the slider,
// Change for a settled or programmatic move. Value changes pass through OnValueChanged, which
// picks the signal from the slider state and from writing_, the flag the setters raise around
// their own writes. A drag ends with one Change, sent on release if the value differs from the one
// at the press.
ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    // A new bar: Min 0, Max 32767, both steps 1; it takes the focus when clicked.
    setRange(0, INT16_MAX);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBar::OnValueChanged);
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { dragStart_ = value(); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        if (value() != dragStart_) {
            emit Change();
        }
    });
    if (parent != nullptr) {
        setVisible(true);
    }
}

void ScrollBar::OnValueChanged()
{
    // writing_ matters when code moves the bar in mid-drag: the slider is still down, yet Change
    // goes out.
    if (isSliderDown() && !writing_) {
        emit Scroll();
    } else {
        emit Change();
    }
}

int16_t ScrollBar::Min() const
{
    return int16_t(minimum());
}

int16_t ScrollBar::Max() const
{
    return int16_t(maximum());
}

int16_t ScrollBar::Value() const
{
    return int16_t(value());
}

int16_t ScrollBar::SmallChange() const
{
    return int16_t(singleStep());
}

int16_t ScrollBar::LargeChange() const
{
    return int16_t(pageStep());
}

void ScrollBar::SetMax(int16_t max)
{
    writing_ = true;
    // Lowering the maximum can pull the value down and so emit Change before this returns. A max
    // below the minimum collapses the range: with minimum 0, -5 gives 0 to 0.
    setRange(minimum(), std::max<int>(max, minimum()));
    writing_ = false;
}

void ScrollBar::SetValue(int16_t value)
{
    writing_ = true;
    // Qt clamps to the range and signals only a real change: 500 with a maximum of 100 becomes
    // 100.
    setValue(int(value));
    writing_ = false;
}

void ScrollBar::SetSmallChange(int16_t change)
{
    if (change >= 1) {
        setSingleStep(change);
    }
}

void ScrollBar::SetLargeChange(int16_t change)
{
    if (change >= 1) {
        setPageStep(change);
    }
}

int32_t ScrollBar::Left() const
{
    return x();
}

int32_t ScrollBar::Top() const
{
    return y();
}

void ScrollBar::SetLeft(int32_t left)
{
    move(left, y());
}

void ScrollBar::SetTop(int32_t top)
{
    move(x(), top);
}

void ScrollBar::SetWidth(int32_t width)
{
    if (width >= 0) {
        resize(width, height());
    }
}

void ScrollBar::SetHeight(int32_t height)
{
    if (height >= 0) {
        resize(width(), height);
    }
}

int32_t ScrollBar::Width() const
{
    return width();
}

int32_t ScrollBar::Height() const
{
    return height();
}

void ScrollBar::SetVisibleFlag(bool visible)
{
    // Kept apart because isVisible() is false while a parent is hidden.
    visible_ = visible;
    setVisible(visible);
}

bool ScrollBar::VisibleFlag() const
{
    return visible_;
}

void ScrollBar::focusInEvent(QFocusEvent* event)
{
    QScrollBar::focusInEvent(event);
    emit GotFocus();
}
