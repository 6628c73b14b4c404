// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Colours travel through the program as 0x00BBGGRR values (blue in the high byte).
// A value with the high bit set names a system colour by its index in the low byte.
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <cstdint>

constexpr uint32_t kColorWhite = 0xFFFFFFu;
constexpr uint32_t kSysMenu = 0x80000004u;  // the system menu background

inline QRgb BgrToRgb(uint32_t bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline uint32_t RgbToBgr(QRgb rgb)
{
    return uint32_t(qRed(rgb)) | (uint32_t(qGreen(rgb)) << 8) | (uint32_t(qBlue(rgb)) << 16);
}

// A plain colour as it is; a system colour taken from the application's palette, the
// desktop's equivalent of the system colour table.
inline QRgb ColorToRgb(uint32_t color)
{
    if ((color & 0x80000000u) == 0) {
        return BgrToRgb(color);
    }
    const QPalette palette = QGuiApplication::palette();
    switch (color & 0xFFu) {
    case 8:  // window text
        return palette.color(QPalette::WindowText).rgb() | 0xFF000000u;
    case 5:  // window background
        return palette.color(QPalette::Base).rgb() | 0xFF000000u;
    default:  // menus, button faces and the rest of the interface background
        return palette.color(QPalette::Window).rgb() | 0xFF000000u;
    }
}
