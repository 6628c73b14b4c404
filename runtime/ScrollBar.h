// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A scroll bar with 16-bit Min/Max/Value/SmallChange/LargeChange.
// Writing a Value that changes it raises Change at once; Value always stays within Min..Max,
// so lowering Max below Value clamps it and raises Change; dragging the thumb raises Scroll.
// A click on an arrow or in the trough, the wheel and the keys raise Change; the end of a drag
// that moved the thumb raises one Change.
#include <QScrollBar>
#include <cstdint>

class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int16_t Min() const;
    int16_t Max() const;
    int16_t Value() const;
    int16_t SmallChange() const;
    int16_t LargeChange() const;
    void SetMax(int16_t max);             // a Max below Min is taken as Min
    void SetValue(int16_t value);         // a value outside Min..Max is taken to the nearer end
    void SetSmallChange(int16_t change);  // values below 1 are ignored
    void SetLargeChange(int16_t change);  // values below 1 are ignored

    // Geometry in the parent's pixels.
    int32_t Left() const;
    int32_t Top() const;
    void SetLeft(int32_t left);
    void SetTop(int32_t top);
    void SetWidth(int32_t width);  // negative sizes are ignored
    void SetHeight(int32_t height);
    int32_t Width() const;
    int32_t Height() const;
    void SetVisibleFlag(bool visible);
    bool VisibleFlag() const;  // as set, whether or not the window is shown

signals:
    void Change();
    void Scroll();
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void OnValueChanged();

    bool writing_ = false;  // a value set by the program is a Change even during a drag
    bool visible_ = true;
    int dragStart_ = 0;
};
