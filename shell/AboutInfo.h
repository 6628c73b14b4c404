// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Who made the program and where its web pages are: the only place these are written down.
// Each value can be replaced when the program is configured, by a compile definition holding a
// C string literal (UTF-8), for example -DMARVISTO_SITE_HOST="\"queens.example.net\"".
// The defaults use the reserved ".test" domain. A line of the about window has room for 252 pixels,
// "E-mail: " and "Author: " included, and the host for 196: some 30 characters of the 12-point bold
// interface font.

#ifndef MARVISTO_AUTHOR_CYRILLIC
#define MARVISTO_AUTHOR_CYRILLIC "Н. Н. Ферзёв"
#endif

#ifndef MARVISTO_AUTHOR_LATIN
#define MARVISTO_AUTHOR_LATIN "N. N. Ferzev"
#endif

#ifndef MARVISTO_EMAIL
#define MARVISTO_EMAIL "mail@marvisto.test"
#endif

// Shown as the text of the link in the about window.
#ifndef MARVISTO_SITE_HOST
#define MARVISTO_SITE_HOST "marvisto.test"
#endif

#ifndef MARVISTO_SITE_SCHEME
#define MARVISTO_SITE_SCHEME "https"
#endif

// The two pages differ only in their path.
#ifndef MARVISTO_PAGE_RU
#define MARVISTO_PAGE_RU MARVISTO_SITE_SCHEME "://" MARVISTO_SITE_HOST "/site/"
#endif

#ifndef MARVISTO_PAGE_EN
#define MARVISTO_PAGE_EN MARVISTO_SITE_SCHEME "://" MARVISTO_SITE_HOST "/en/"
#endif

namespace about_info {
inline constexpr const char* kAuthorCyrillic = MARVISTO_AUTHOR_CYRILLIC;
inline constexpr const char* kAuthorLatin = MARVISTO_AUTHOR_LATIN;
inline constexpr const char* kEmail = MARVISTO_EMAIL;
inline constexpr const char* kSiteHost = MARVISTO_SITE_HOST;
inline constexpr const char* kPageRu = MARVISTO_PAGE_RU;
inline constexpr const char* kPageEn = MARVISTO_PAGE_EN;
}
