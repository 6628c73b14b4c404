#pragma once
// Colours travel through the program as 0x00BBGGRR values (blue in the high byte).
#include <QColor>
#include <cstdint>

inline QRgb BgrToRgb(uint32_t bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline uint32_t RgbToBgr(QRgb rgb)
{
    return uint32_t(qRed(rgb)) | (uint32_t(qGreen(rgb)) << 8) | (uint32_t(qBlue(rgb)) << 16);
}
