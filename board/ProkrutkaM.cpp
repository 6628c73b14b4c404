#include "ProkrutkaM.h"

#include <algorithm>

namespace {
constexpr int32_t kSideMargin = 8;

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
    // The bars are worked with the mouse; the keyboard focus stays on the board.
    QObject::connect(h, &ScrollBar::GotFocus, board, [board] { board->setFocus(); });
    QObject::connect(vbar, &ScrollBar::GotFocus, board, [board] { board->setFocus(); });
}
