// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Declare.h"

int32_t KolFerzej = 0;
QueenArray FerzX;
QueenArray FerzY;
bool StopFlag = false;
int16_t LangIndex = 0;
QString TitleText;
QString FoundText;
QString NotFoundText;
QChar PathSep = QLatin1Char('/');
int32_t CellSize = 0;
