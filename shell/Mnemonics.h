// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Keyboard mnemonics for menu captions. The captions themselves stay exactly as written; the
// marker '&' only underlines a letter that opens or triggers the item with Alt.
#include <QString>
#include <QStringList>

// Marks in each caption the first letter that starts a word and is not taken by an earlier
// caption of the list (case-insensitive). A caption with no free letter gets no marker.
QStringList WithMnemonics(const QStringList& captions);

// The caption as the user reads it: the marker removed ("&&" stands for a literal '&').
QString PlainCaption(const QString& text);
