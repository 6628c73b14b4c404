// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
QTranslator& RussianQt()
{
    // Lives as long as the application: an installed translator must outlive its use.
    static QTranslator translator;
    return translator;
}
bool installed = false;
}  // namespace

void UseQtTranslations(int16_t LangIndex)
{
    QTranslator& ru = RussianQt();
    if (LangIndex == 0) {
        if (installed)
            return;
        if (ru.isEmpty() && !ru.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
        installed = QCoreApplication::installTranslator(&ru);
    } else if (installed) {
        QCoreApplication::removeTranslator(&ru);
        installed = false;
    }
}
