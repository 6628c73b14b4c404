// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// "Save the picture": the board's retained image as a bitmap file.
#include "apiOpenSaveM.h"

#include <QImage>
#include <cstdint>

// Asks for a name (the count proposed, ".bmp" added to a name without extension) and writes
// boardImage, the whole board also where it is scrolled out of view, as an uncompressed 24-bit
// BMP whatever the extension. Any failure gives one message that names no path.
void SaveDoska(const FilesEnv& env, int32_t KolFerzej, const QImage& boardImage);
