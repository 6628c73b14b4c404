// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The two ways the count is made; DescribeCount and CountQueens take for each n the faster one.
// Each cuts the count into its own units (its own scheme id); both give every figure exactly.
#include "QueenCount.h"

// Border settings: the four queens on the border lines, the smallest of their eight images, each
// setting's inside filled by a depth-first search that branches on the line with the fewest free
// cells. One unit per setting.
CountScheme DescribeBorderCount(int32_t n);
QueenCount CountByBorders(const CountJob& job);

// Halves met in the middle: the placements of the top rows and those of the bottom rows, each made
// of a left and a right side prepared once, and paired where their columns make up the board and
// their diagonals do not meet. One unit per class of signatures (on which side of the middle the
// queens of the outermost rows and columns stand).
CountScheme DescribePairCount(int32_t n);
QueenCount CountByPairs(const CountJob& job);

// Whether CountQueens pairs halves for n: from 16, where that was measured faster, to 19. At 20 the
// halves count three times faster on one machine, but cut into parts their classes of signatures
// share out badly (the slowest of 64 parts 1.6 times the mean, the parts 40 % more work than one
// count), which the border settings do well; from 21 on the sides' placements alone would take
// gigabytes (about three times more for each n), while the border settings need a few megabytes.
bool CountsByPairs(int32_t n);
