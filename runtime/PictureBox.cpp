// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureBox.h"

#include "Colors.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

namespace {
constexpr int kBorder = 2;  // the standard sunken edge, two pixels on each side
// Above this size a picture is sampled (nearest pixel) inside the visible part only, so that
// a huge destination costs no more than the pixels it covers.
constexpr int kMaxSmoothScale = 4096;

// [lo, hi) of a span that starts at `start` with length `length`, clipped to [0, limit).
bool ClipSpan(int64_t start, int64_t length, int64_t limit, int& lo, int& hi)
{
    const int64_t a = std::max<int64_t>(start, 0);
    const int64_t b = std::min<int64_t>(start + length, limit);
    if (a >= b) {
        return false;
    }
    lo = int(a);
    hi = int(b);
    return true;
}
}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent != nullptr) {
        setVisible(true);
    }
    SyncInner();
}

int PictureBox::BorderWidth() const
{
    return border_ ? kBorder : 0;
}

void PictureBox::SetBorder(bool border)
{
    border_ = border;
    SyncInner();
    update();
}

void PictureBox::SetBackColor(uint32_t bgr)
{
    backColor_ = bgr;
    if (!autoRedraw_) {
        update();
    }
}

void PictureBox::SetAutoRedraw(bool on)
{
    autoRedraw_ = on;
    if (!on) {
        image_ = QImage();
    }
    SyncInner();
    update();
}

QWidget* PictureBox::Container()
{
    if (container_ == nullptr) {
        container_ = new QWidget(this);
        container_->setVisible(true);
        SyncInner();
    }
    return container_;
}

int32_t PictureBox::Left() const
{
    return x();
}

int32_t PictureBox::Top() const
{
    return y();
}

int32_t PictureBox::Width() const
{
    return width();
}

int32_t PictureBox::Height() const
{
    return height();
}

void PictureBox::SetLeft(int32_t left)
{
    move(left, y());
}

void PictureBox::SetTop(int32_t top)
{
    move(x(), top);
}

void PictureBox::SetWidth(int32_t width)
{
    Move(x(), y(), width, -1);
}

void PictureBox::SetHeight(int32_t height)
{
    Move(x(), y(), -1, height);
}

void PictureBox::Move(int32_t left, int32_t top, int32_t width, int32_t height)
{
    setGeometry(left, top, width < 0 ? this->width() : width, height < 0 ? this->height() : height);
    // A hidden widget gets its resize event only when shown, but drawing may follow at once.
    SyncInner();
}

int32_t PictureBox::ScaleWidth() const
{
    return std::max(0, width() - 2 * BorderWidth());
}

int32_t PictureBox::ScaleHeight() const
{
    return std::max(0, height() - 2 * BorderWidth());
}

void PictureBox::SetVisibleFlag(bool visible)
{
    visible_ = visible;
    setVisible(visible);
}

bool PictureBox::VisibleFlag() const
{
    return visible_;
}

void PictureBox::SyncInner()
{
    const QSize inner(ScaleWidth(), ScaleHeight());
    if (container_ != nullptr) {
        container_->setGeometry(QRect(QPoint(BorderWidth(), BorderWidth()), inner));
    }
    if (!autoRedraw_ || image_.size() == inner) {
        return;
    }
    // The new image keeps what fits of the old one; new area is in the back colour.
    QImage resized(inner, QImage::Format_RGB32);
    if (resized.isNull()) {
        image_ = QImage();
        return;
    }
    resized.fill(ColorToRgb(backColor_));
    const int rows = std::min(inner.height(), image_.height());
    const int bytes = std::min(inner.width(), image_.width()) * int(sizeof(QRgb));
    for (int y = 0; y < rows; ++y) {
        std::copy_n(image_.constScanLine(y), bytes, resized.scanLine(y));
    }
    image_ = std::move(resized);
    requested_ = QRect();
    update();
}

void PictureBox::MarkDirty(const QRect& imageRect)
{
    // update() per pixel would cost more than the drawing; ask again only when the area grows.
    if (requested_.contains(imageRect)) {
        return;
    }
    requested_ |= imageRect;
    update(requested_.translated(BorderWidth(), BorderWidth()));
}

void PictureBox::Cls()
{
    if (image_.isNull()) {
        return;
    }
    image_.fill(ColorToRgb(backColor_));
    MarkDirty(image_.rect());
}

void PictureBox::PSet(int32_t x, int32_t y, uint32_t bgr)
{
    if (uint32_t(x) >= uint32_t(image_.width()) || uint32_t(y) >= uint32_t(image_.height())) {
        return;
    }
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ColorToRgb(bgr);
    MarkDirty(QRect(x, y, 1, 1));
}

void PictureBox::PSetSpaced(int32_t x, int32_t y, int32_t step, int32_t count, uint32_t bgr)
{
    if (uint32_t(y) >= uint32_t(image_.height()) || step < 1 || count < 1) {
        return;
    }
    // The first and the last index i (0 <= i < count) whose pixel x + i * step is in the row.
    const int64_t width = image_.width();
    const int64_t first = x >= 0 ? 0 : (-int64_t(x) + step - 1) / step;
    const int64_t last = std::min<int64_t>(count - 1, x < width ? (width - 1 - x) / step : -1);
    if (first > last) {
        return;
    }
    const QRgb rgb = ColorToRgb(bgr);
    QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int64_t i = first; i <= last; ++i) {
        line[x + i * step] = rgb;
    }
    MarkDirty(QRect(QPoint(int(x + first * step), y), QPoint(int(x + last * step), y)));
}

void PictureBox::LineBF(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t bgr)
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    const int64_t xa = std::min(x1, x2);
    const int64_t ya = std::min(y1, y2);
    if (!ClipSpan(xa, int64_t(std::max(x1, x2)) - xa + 1, image_.width(), left, right) ||
        !ClipSpan(ya, int64_t(std::max(y1, y2)) - ya + 1, image_.height(), top, bottom)) {
        return;
    }
    const QRgb rgb = ColorToRgb(bgr);
    for (int y = top; y < bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + left, line + right, rgb);
    }
    MarkDirty(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

int64_t PictureBox::Point(int32_t x, int32_t y) const
{
    if (uint32_t(x) >= uint32_t(image_.width()) || uint32_t(y) >= uint32_t(image_.height())) {
        return -1;
    }
    return RgbToBgr(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

const QImage& PictureBox::Scaled(const QImage& picture, int width, int height)
{
    const QSize size(width, height);
    for (const ScaledCopy& copy : scaled_) {
        if (copy.key == picture.cacheKey() && copy.size == size && !copy.image.isNull()) {
            return copy.image;
        }
    }
    ScaledCopy& copy = scaled_[nextScaled_];
    nextScaled_ = 1 - nextScaled_;
    const QImage resized =
        picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    copy.image = resized.convertToFormat(QImage::Format_RGB32);
    copy.key = picture.cacheKey();
    copy.size = size;
    return copy.image;
}

void PictureBox::PaintPicture(const QImage& picture, int32_t x, int32_t y, int32_t width, int32_t height)
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    if (picture.isNull() || width < 1 || height < 1 || !ClipSpan(x, width, image_.width(), left, right) ||
        !ClipSpan(y, height, image_.height(), top, bottom)) {
        return;
    }
    if (width > kMaxSmoothScale || height > kMaxSmoothScale) {
        const QImage source = picture.convertToFormat(QImage::Format_RGB32);
        for (int dy = top; dy < bottom; ++dy) {
            const int sy = int((int64_t(dy) - y) * source.height() / height);
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
            QRgb* to = reinterpret_cast<QRgb*>(image_.scanLine(dy));
            for (int dx = left; dx < right; ++dx) {
                to[dx] = from[(int64_t(dx) - x) * source.width() / width];
            }
        }
    } else {
        const QImage& source = Scaled(picture, width, height);
        const int bytes = (right - left) * int(sizeof(QRgb));
        for (int dy = top; dy < bottom; ++dy) {
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(dy - y)) + (left - x);
            std::copy_n(reinterpret_cast<const uchar*>(from), bytes, image_.scanLine(dy) + left * int(sizeof(QRgb)));
        }
    }
    MarkDirty(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

const QImage& PictureBox::Image() const
{
    return image_;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const int b = BorderWidth();
    if (border_) {
        qDrawWinPanel(&painter, rect(), palette(), true);
    }
    const QRect exposed = event->rect() & QRect(b, b, ScaleWidth(), ScaleHeight());
    if (!exposed.isEmpty()) {
        if (autoRedraw_ && !image_.isNull()) {
            // Nearest-pixel copy: on a dense screen each image pixel becomes an even block of
            // device pixels instead of a blur.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(exposed, image_, exposed.translated(-b, -b));
        } else {
            painter.fillRect(exposed, QColor::fromRgb(ColorToRgb(backColor_)));
        }
    }
    if (hasFocus()) {
        // The focus mark: a dotted line just inside the part of the box in view (a board larger
        // than its frame is partly scrolled out).
        const QRect shown = visibleRegion().boundingRect() & rect();
        if (shown.width() > 2 && shown.height() > 2) {
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(shown.adjusted(0, 0, -1, -1));
        }
    }
    requested_ = QRect();
}

void PictureBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PictureBox::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The mark follows the part in view, which a scrolled board changes.
    if (hasFocus())
        update();
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SyncInner();
}
