// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanguageEnM.h"

// Hands out one shared set of English texts, built on the first call and reused by later ones.
const TextSet& LanguageEn()
{
    // The strings fill TextSet by position; as all its fields are QString, two swapped lines would
    // still compile and caption the wrong controls.
    static const TextSet english{
        QStringLiteral("Marvisto"),
        QStringLiteral("Menu"),
        QStringLiteral("Open information"),
        QStringLiteral("Save information"),
        QStringLiteral("Save the picture"),
        QStringLiteral("About the program"),
        QStringLiteral("Close"),
        QStringLiteral("The number of Queens:"),
        QStringLiteral("Start"),
        QStringLiteral("Stop"),
        QStringLiteral("This exception"),
        QStringLiteral("The board will not be shown"),
        QStringLiteral("A solution is found."),
        QStringLiteral("The solution is not found."),
    };
    return english;
}
