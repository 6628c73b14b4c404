#pragma once
// A picture box in pixel units with a retained image: drawing goes into a QImage, and painting
// copies only the exposed part of it. Origin at the top-left pixel, y downwards, colours 0x00BBGGRR.
#include <QImage>
#include <QWidget>
#include <cstdint>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetBorder(bool border);              // standard sunken border: inner size is smaller
    void SetBackColor(uint32_t bgr);
    uint32_t BackColor() const;

    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;                    // outer size
    int32_t Height() const;
    void SetLeft(int32_t left);
    void SetTop(int32_t top);
    void SetWidth(int32_t width);             // negative sizes are ignored
    void SetHeight(int32_t height);
    void Move(int32_t left, int32_t top, int32_t width, int32_t height);
    int32_t ScaleWidth() const;               // inner size
    int32_t ScaleHeight() const;
    void SetVisibleFlag(bool visible);
    bool VisibleFlag() const;                 // as set, whether or not the window is shown

    // Drawing into the retained image (coordinates outside the image draw nothing).
    void Cls();                                                    // fill with the back colour
    void PSet(int32_t x, int32_t y, uint32_t bgr);
    void LineBF(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t bgr);   // filled box, both corners included
    int64_t Point(int32_t x, int32_t y) const;                     // colour, or -1 outside
    void PaintPicture(const QImage& picture, int32_t x, int32_t y, int32_t width, int32_t height);  // scaled SRCCOPY

    const QImage& Image() const;              // the retained image, ScaleWidth x ScaleHeight

signals:
    void GotFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
