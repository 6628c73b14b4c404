// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Drawing the board and the queens into the board picture's retained image.
// Cell (x, y): column x from the left, row y from the bottom, both 1..n; its top-left pixel is
// (CellSize × (x − 1), CellSize × (n − y)); it is dark when x + y is even.
#include "BoardView.h"

#include "QueenArray.h"
#include <cstdint>
#include <vector>

constexpr uint32_t kDarkCell = 0x424242u;
constexpr uint32_t kQueenBlue = 0xFF0000u;  // 0x00BBGGRR: pure blue
constexpr int32_t kMaxBoardCells = 1000;    // above this no board is drawn

// Sizes the board for n (CellSize = min(60, 1000 \ n)) and draws it empty; above 1000 hides it
// and shows lblNoDoska, leaving CellSize as it was. Both bars go back to 0 first, and the bars
// are laid out for the new size last. n below 1 only resets the bars.
void NewPole(BoardView& v, int32_t n, int32_t& CellSize);

// Draws the queen of cell (x, y): a blue pixel, a blue box below 12 pixels, else the queen
// picture for the colour found at the cell's top-left pixel. Cells off the board draw nothing.
void UstanovkaFerzja(BoardView& v, int32_t n, int32_t CellSize, int32_t x, int32_t y);

// Draws queens 1..n of FerzX/FerzY, skipping those whose column is 0 or less.
void ShowFerz(BoardView& v, int32_t n, int32_t CellSize, const QueenArray& FerzX, const QueenArray& FerzY);
