// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reading the settings file: the remembered interface language.
#include <QString>
#include <cstdint>

class SeqInput;

// Reads the language from the settings file at `path`. Only a first field "[Language]" lets the
// second field be read, straight into LangIndex; values other than 0 and 1 then become 0.
// Every failure is silent and leaves LangIndex as it was.
void ReadSettings(const QString& path, int16_t& LangIndex);

// The same reading over an input that is already open (a file or bytes in memory).
void ReadSettings(SeqInput& in, int16_t& LangIndex);
