// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UrlOpener.h"

namespace {
UrlOpenerFn& Opener()
{
    static UrlOpenerFn opener;
    return opener;
}
}  // namespace

const UrlOpenerFn& InstalledUrlOpener()
{
    return Opener();
}

void SetUrlOpener(UrlOpenerFn opener)
{
    Opener() = std::move(opener);
}
