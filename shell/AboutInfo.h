// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Who made the program and where its web pages are, as C string literals (UTF-8). The build passes
// them in: the top-level CMakeLists.txt holds the defaults, and each can be set when configuring.
#if !defined(MARVISTO_AUTHOR_CYRILLIC) || !defined(MARVISTO_AUTHOR_LATIN) || !defined(MARVISTO_EMAIL) ||               \
    !defined(MARVISTO_SITE_HOST) || !defined(MARVISTO_PAGE_RU) || !defined(MARVISTO_PAGE_EN)
#error "the about window's settings come from the build (CMakeLists.txt)"
#endif

namespace about_info {
inline constexpr const char* kAuthorCyrillic = MARVISTO_AUTHOR_CYRILLIC;
inline constexpr const char* kAuthorLatin = MARVISTO_AUTHOR_LATIN;
inline constexpr const char* kEmail = MARVISTO_EMAIL;
inline constexpr const char* kSiteHost = MARVISTO_SITE_HOST;
inline constexpr const char* kPageRu = MARVISTO_PAGE_RU;
inline constexpr const char* kPageEn = MARVISTO_PAGE_EN;
}  // namespace about_info
