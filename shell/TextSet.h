// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One interface language: every text a language switch writes, in the order it writes them.
#include <QString>

struct TextSet {
    QString title;  // TitleText and the window caption
    QString menu;
    QString menuOpen;
    QString menuSaveInfo;
    QString menuSavePic;
    QString menuAbout;
    QString menuClose;
    QString countLabel;
    QString start;
    QString stop;
    QString exception;
    QString noBoard;
    QString found;     // FoundText
    QString notFound;  // NotFoundText
};
