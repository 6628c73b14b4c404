// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A window holding the board controls as the main window makes them, with the handlers wired.
#include "BoardDraw.h"
#include "ProkrutkaM.h"

#include <QLabel>
#include <QWidget>
#include <memory>

struct BoardFixture {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    BoardView v;
    int32_t cellSize = 0;

    BoardFixture()
    {
        form->resize(758, 521);
        v = CreateBoardControls(form.get());
        v.lblInfo = new QLabel(QStringLiteral("   "), form.get());
        ConnectScrollBars(v);
    }

    // Lays the frame out so that its inner size is w x h.
    void FrameInner(int32_t w, int32_t h) { FormResize(v, w + 4 + 16, h + 4 + 40, false); }

    void Draw(int32_t n) { NewPole(v, n, cellSize); }

    const QImage& Board() const { return v.picDoska->Image(); }
};
