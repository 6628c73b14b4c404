// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Mnemonics.h"

#include <QSet>

// Adds '&' markers to captions and strips them again; a literal '&' is doubled on the way in and
// halved on the way out, so the original caption returns.
QStringList WithMnemonics(const QStringList& captions)
{
    QSet<QChar> taken;
    QStringList marked;
    for (const QString& caption : captions) {
        QString text = caption;
        // Doubling comes before the marker goes in, or the marker would be doubled too.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool wordStart = i == 0 || text.at(i - 1).isSpace();
            const QChar letter = text.at(i).toLower();
            // After "Save information" takes 's', "Save the picture" moves on to 't'.
            if (wordStart && text.at(i).isLetter() && !taken.contains(letter)) {
                taken.insert(letter);
                text.insert(i, QLatin1Char('&'));
                break;
            }
        }
        marked.append(text);
    }
    return marked;
}

QString PlainCaption(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&'))
            ++i;  // the marker goes; the character after it (also a second '&') stays
        // A lone '&' at the end has no character after it and is dropped.
        if (i < text.size())
            plain.append(text.at(i));
    }
    return plain;
}
