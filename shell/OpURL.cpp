// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OpURL.h"

#include "UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

void OpenURL(const QString& Address)
{
    if (const UrlOpenerFn& opener = InstalledUrlOpener()) {
        opener(Address);
        return;
    }
    // A missing browser or a refused request is not the program's concern: the result is ignored.
    QDesktopServices::openUrl(QUrl(Address));
}
