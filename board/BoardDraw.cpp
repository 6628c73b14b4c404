// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardDraw.h"

#include "Colors.h"
#include "ProkrutkaM.h"

#include <algorithm>

namespace {
constexpr int32_t kMaxCellSize = 60;
constexpr int32_t kSmallestPictureCell = 12;  // below this a queen is a blue box
constexpr int32_t kHiddenBoardSide = 5;
}  // namespace

void NewPole(BoardView& v, int32_t n, int32_t& CellSize)
{
    // Each write raises Change when the value moves, which puts the board back at (0, 0).
    v.VScroll1->SetValue(0);
    v.HScroll1->SetValue(0);
    if (n < 1) {
        return;
    }
    if (n > kMaxBoardCells) {
        v.picDoska->SetWidth(kHiddenBoardSide);
        v.picDoska->SetHeight(kHiddenBoardSide);
        v.picDoska->Cls();
        v.picDoska->SetVisibleFlag(false);
        v.lblNoDoska->setVisible(true);
        Prokrutka(v);
        return;
    }
    v.lblNoDoska->setVisible(false);
    if (v.lblInfo != nullptr) {
        v.lblInfo->setVisible(false);
    }
    CellSize = std::min(kMaxCellSize, kMaxBoardCells / n);
    const int32_t side = CellSize * n;
    v.picDoska->SetWidth(side);
    v.picDoska->SetHeight(side);
    v.picDoska->Cls();

    // Only the dark cells are drawn on the white background, rows from the bottom up; row 1
    // starts with a dark cell at the left edge, each next row with the other colour. Single-
    // pixel cells of a row (zero-based columns parity, parity + 2, ... below n) go in one pass.
    int32_t parity = 0;
    for (int32_t row = 1; row <= n; ++row) {
        const int32_t top = side - row * CellSize;
        if (CellSize >= 2) {
            for (int32_t column = parity; column < n; column += 2) {
                const int32_t left = column * CellSize;
                v.picDoska->LineBF(left, top, left + CellSize - 1, top + CellSize - 1, kDarkCell);
            }
        } else {
            v.picDoska->PSetSpaced(parity, top, 2, (n - parity + 1) / 2, kDarkCell);
        }
        parity = 1 - parity;
    }
    v.picDoska->SetVisibleFlag(true);
    Prokrutka(v);
}

void UstanovkaFerzja(BoardView& v, int32_t n, int32_t CellSize, int32_t x, int32_t y)
{
    // A loaded file may hold any 32-bit coordinates: the position is computed in 64 bits, and
    // a cell that does not meet the board draws nothing (its pixels would all fall outside).
    const int64_t x0 = int64_t(CellSize) * x - CellSize;
    const int64_t y0 = int64_t(CellSize) * n - int64_t(CellSize) * y;
    const int64_t width = v.picDoska->ScaleWidth();
    const int64_t height = v.picDoska->ScaleHeight();
    if (CellSize < 1 || x0 >= width || y0 >= height || x0 + CellSize <= 0 || y0 + CellSize <= 0) {
        return;
    }
    const auto left = int32_t(x0);
    const auto top = int32_t(y0);
    if (CellSize < 2) {
        v.picDoska->PSet(left, top, kQueenBlue);
    } else if (CellSize < kSmallestPictureCell) {
        v.picDoska->LineBF(left, top, left + CellSize - 1, top + CellSize - 1, kQueenBlue);
    } else {
        // The picture follows the pixel actually on the board; -1 (off the board) is not white.
        const int k = v.picDoska->Point(left, top) == int64_t(kColorWhite) ? 0 : 1;
        v.picDoska->PaintPicture(v.picFerz[k], left, top, CellSize, CellSize);
    }
}

void ShowFerz(BoardView& v, int32_t n, int32_t CellSize, const QueenArray& FerzX, const QueenArray& FerzY)
{
    const int64_t last = std::min<int64_t>({n, int64_t(FerzX.size()) - 1, int64_t(FerzY.size()) - 1});
    for (int64_t i = 1; i <= last; ++i) {
        if (FerzX[size_t(i)] > 0) {
            UstanovkaFerzja(v, n, CellSize, FerzX[size_t(i)], FerzY[size_t(i)]);
        }
    }
}
