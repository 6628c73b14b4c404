// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PoiskTochkiM.h"

// Scans from the end, so the first dot or separator met decides: with "/", "a.b/c" gives 0,
// "c.txt" 2.
int32_t PoiskTochki(const QString& Name, QChar PathSep)
{
    for (qsizetype i = Name.size(); i >= 1; --i) {
        const QChar ch = Name.at(i - 1);
        if (ch == PathSep)
            return 0;
        if (ch == QLatin1Char('.'))
            return int32_t(i);
    }
    return 0;
}
