// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A picture box in pixel units with a retained image: drawing goes into a QImage, and painting
// copies only the exposed part of it. Origin at the top-left pixel, y downwards, colours 0x00BBGGRR
// (or a system colour, see Colors.h). A box that holds the keyboard focus shows a dotted focus mark
// over the part of it in view.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetBorder(bool border);  // standard sunken border: inner size is smaller
    void SetBackColor(uint32_t bgr);
    // With the retained image off the box paints its back colour only and drawing does nothing
    // (frames and fillers need no image of their own).
    void SetAutoRedraw(bool on);

    // Child controls of the box go into this widget: it covers the inner area, so children are
    // placed from the inner top-left corner and clipped to the inner area.
    QWidget* Container();

    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;  // outer size
    int32_t Height() const;
    void SetLeft(int32_t left);
    void SetTop(int32_t top);
    void SetWidth(int32_t width);  // negative sizes are ignored
    void SetHeight(int32_t height);
    void Move(int32_t left, int32_t top, int32_t width, int32_t height);  // a negative size keeps the old one
    int32_t ScaleWidth() const;                                           // inner size
    int32_t ScaleHeight() const;
    void SetVisibleFlag(bool visible);
    bool VisibleFlag() const;  // as set, whether or not the window is shown

    // Drawing into the retained image (coordinates outside the image draw nothing).
    void Cls();  // fill with the back colour
    void PSet(int32_t x, int32_t y, uint32_t bgr);
    // The same pixels as `count` PSet calls at (x, y), (x + step, y), (x + 2 step, y), ...
    // in one pass over the row (step at least 1).
    void PSetSpaced(int32_t x, int32_t y, int32_t step, int32_t count, uint32_t bgr);
    void LineBF(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t bgr);  // filled box, both corners included
    int64_t Point(int32_t x, int32_t y) const;                                  // colour, or -1 outside
    // The whole picture scaled to width x height at (x, y), replacing the pixels (SRCCOPY).
    // A size equal to the picture's copies it pixel for pixel; nothing is drawn for a size below 1.
    void PaintPicture(const QImage& picture, int32_t x, int32_t y, int32_t width, int32_t height);

    const QImage& Image() const;  // the retained image, ScaleWidth x ScaleHeight

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    int BorderWidth() const;
    void SyncInner();  // image and container follow the outer size
    void MarkDirty(const QRect& imageRect);
    const QImage& Scaled(const QImage& picture, int width, int height);

    bool border_ = false;
    bool autoRedraw_ = true;
    bool visible_ = true;
    uint32_t backColor_ = 0x80000000u | 15u;  // the system button face, as a new box has
    QImage image_;
    QWidget* container_ = nullptr;
    QRect requested_;  // image area already passed to update()
    // The last scaled copies of two pictures: a board draws many queens of one size, from
    // the light-cell and the dark-cell picture in turn.
    struct ScaledCopy {
        qint64 key = 0;
        QSize size;
        QImage image;
    };
    ScaledCopy scaled_[2];
    int nextScaled_ = 0;
};
