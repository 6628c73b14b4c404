// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The board's viewport: the frame follows the window, and scroll bars appear along the frame's
// inner bottom and right edges when the board does not fit; moving a bar moves the board.
#include "BoardView.h"

#include <cstdint>

// Decides which bars the board needs and sets their lengths and ranges, and the corner square.
void Prokrutka(BoardView& v);

// The window's Resize: lays out the frame (8 pixels from each side, down to the bottom), the
// bars and the corner, then calls Prokrutka. Nothing happens while the window is minimised.
// A window too small for the layout gives sizes of 0, never negative ones.
void FormResize(BoardView& v, int32_t formScaleWidth, int32_t formScaleHeight, bool minimised);

// Change and Scroll of a bar move the board; a bar that takes the focus hands it to the board. The
// wheel over the frame moves the bars by SmallChange a notch (Shift or a horizontal wheel: HScroll1).
void ConnectScrollBars(const BoardView& v);
