// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Opening a web page in the user's default browser goes through this seam: without an opener of
// its own the program asks the desktop; tests install a recorder so that no browser is ever
// started.
#include <QString>
#include <functional>

using UrlOpenerFn = std::function<void(const QString& address)>;

// The opener a test installed, or an empty function when the desktop opens the page.
const UrlOpenerFn& InstalledUrlOpener();

// Replaces the opener; an empty function restores the desktop's.
void SetUrlOpener(UrlOpenerFn opener);
