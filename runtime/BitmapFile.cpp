// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BitmapFile.h"

#include "SeqOutput.h"
#include "SystemPath.h"

#include <QByteArray>
#include <cstdint>

namespace {
// An image is written as a 24-bit BMP: the sizes are worked out first, then both headers are built
// in memory, and the rows follow one by one through SeqOutput. The header fields depend on their
// order and width alone, so the PutU16 and PutU32 calls must keep their sequence and add up to the
// 54 bytes of the two header constants.
constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr int32_t kPixelsPerMetre = 3780;  // 96 dots per inch

void PutU16(QByteArray& out, uint16_t v)
{
    // Low byte first, as BMP requires on any machine: 24 becomes 18 00 in hexadecimal.
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void PutU32(QByteArray& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xFF));
}
}  // namespace

int SaveBitmap(const QImage& image, const QString& path)
{
    // Format_RGB32 gives four bytes a pixel, which the QRgb cast in the row loop relies on.
    const QImage pixels = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    const uint32_t width = uint32_t(pixels.width());
    const uint32_t height = uint32_t(pixels.height());
    // Rounded up to a multiple of four: 5 pixels take 15 bytes, padded to 16.
    const uint64_t rowBytes = (uint64_t(width) * 3 + 3) / 4 * 4;
    const uint64_t imageBytes = rowBytes * height;
    const uint64_t fileBytes = kFileHeaderBytes + kInfoHeaderBytes + imageBytes;
    // The header's size field has 32 bits. The sum is made in 64 so that it cannot wrap, and a
    // refusal here comes before the output is opened.
    if (fileBytes > UINT32_MAX)
        return seqfile::kOverflow;

    QByteArray header;
    header.append("BM", 2);
    PutU32(header, uint32_t(fileBytes));
    PutU32(header, 0);                                    // two reserved words
    PutU32(header, kFileHeaderBytes + kInfoHeaderBytes);  // where the pixels start
    PutU32(header, kInfoHeaderBytes);
    PutU32(header, width);
    PutU32(header, height);  // positive: bottom row first
    PutU16(header, 1);       // planes
    PutU16(header, 24);      // bits per pixel
    PutU32(header, 0);       // BI_RGB, no compression
    PutU32(header, uint32_t(imageBytes));
    PutU32(header, uint32_t(kPixelsPerMetre));
    PutU32(header, uint32_t(kPixelsPerMetre));
    PutU32(header, 0);  // no palette
    PutU32(header, 0);

    SeqOutput out;
    int e = out.Open(SystemPath(path));
    if (e != seqfile::kOk)
        return e;
    out.Write(header.constData(), std::size_t(header.size()));
    // One buffer serves every row; the loop never touches the padding at its end, which stays
    // zero.
    QByteArray row(qsizetype(rowBytes), '\0');
    for (int y = int(height) - 1; y >= 0 && e == seqfile::kOk; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        char* p = row.data();
        for (uint32_t x = 0; x < width; ++x) {
            *p++ = char(qBlue(line[x]));
            *p++ = char(qGreen(line[x]));
            *p++ = char(qRed(line[x]));
        }
        e = out.Write(row.constData(), std::size_t(row.size()));
    }
    // A failed write stays pending in the output, and Close reports it.
    return out.Close();
}
