// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialog) in the interface language.
#include <cstdint>

// 0 installs Qt's Russian translations, any other value removes them so Qt speaks English.
// A missing translation file leaves Qt in English without a word.
void UseQtTranslations(int16_t LangIndex);
