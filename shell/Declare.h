// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program-wide state shared by the main window, the search and the file commands.
#include "QueenArray.h"
#include <QChar>
#include <QString>
#include <cstdint>

extern int32_t KolFerzej;  // n: the number of queens and the side of the board
extern QueenArray FerzX;   // column of queen i, i = 1..n (index 0 unused)
extern QueenArray FerzY;   // row of queen i (1 is the bottom row)
extern bool StopFlag;      // set by Stop, cleared only when a run starts
extern int16_t LangIndex;  // 0 Russian, anything else English
extern QString TitleText;  // window title, also the title of every message box
extern QString FoundText;
extern QString NotFoundText;
extern QChar PathSep;     // '\\' or '/', chosen at start-up
extern int32_t CellSize;  // side of a board cell in pixels, 1..60 once drawn
