// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialog) in the interface language,
// and its dates and numbers: the default locale follows the language.
#include <cstdint>

// 0 installs Qt's Russian translations (with the few file-dialog words Qt's catalog lacks), any
// other value removes them so Qt speaks English. A missing translation file leaves Qt in English
// without a word. The default locale becomes the system's where that is of the language, else the
// language's own (Russian, or English of the United States).
void UseQtTranslations(int16_t LangIndex);
