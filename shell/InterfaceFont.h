// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's sans-serif with Cyrillic glyphs, which the set-up installs on every machine.
#include <QFont>

inline QFont InterfaceFont()
{
    return QFont(QStringLiteral("Liberation Sans"));
}
