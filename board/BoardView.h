// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The controls of the main window that the board code works on: the frame, the board picture
// in it, the two scroll bars, the corner square between them, the notice shown instead of a
// board that is too large, the countdown label, and the two queen pictures.
#include "PictureBox.h"
#include "ScrollBar.h"

#include <QImage>
#include <QLabel>
#include <cstdint>

struct BoardView {
    PictureBox* picControl = nullptr;  // the frame: standard border, clips the board
    PictureBox* picDoska = nullptr;    // the board, with its retained image
    PictureBox* PctrUgol = nullptr;    // the corner square between the two bars
    ScrollBar* HScroll1 = nullptr;
    ScrollBar* VScroll1 = nullptr;
    QLabel* lblNoDoska = nullptr;  // "the board will not be shown"
    QLabel* lblInfo = nullptr;     // the search countdown; belongs to the window's top row
    QImage picFerz[2];             // the queen on a light cell (0) and on a dark cell (1)
};

constexpr int32_t kBarThickness = 17;  // scroll bars and the corner square

// Creates the frame and its children in `form` at their initial positions, sizes and states
// (bars and corner above the board) and loads the queen pictures. The scroll-bar handlers are
// connected by one call of ConnectScrollBars (ProkrutkaM.h); lblInfo is left for the window.
BoardView CreateBoardControls(QWidget* form);

// The queen picture 0 (on white) or 1 (on the dark-cell grey), 60 x 60, from the resources.
QImage QueenPicture(int index);
