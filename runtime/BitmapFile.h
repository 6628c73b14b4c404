// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Saving a picture as a Windows bitmap: an uncompressed 24-bit BMP (BITMAPINFOHEADER, rows from
// the bottom up, each padded to four bytes), whatever the name's extension.
#include <QImage>
#include <QString>

// Writes `image` to `path`, replacing an existing file only once all of it is written (as
// SeqOutput does). Returns 0, or the error number of the open (as SeqOutput::Open reports it) or
// of the write (61 disk full, 57 other); after a failure an earlier file is as it was. A null
// image is written as a bitmap of 0 x 0 pixels.
int SaveBitmap(const QImage& image, const QString& path);
