// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The dot that starts the extension of a file name.
#include <QChar>
#include <QString>
#include <cstdint>

// The 1-based position of the last dot in the last path component of Name, or 0 when that
// component has none. Only PathSep ends the component: with "\" a "/" is an ordinary character.
int32_t PoiskTochki(const QString& Name, QChar PathSep);
