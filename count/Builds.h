// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// MARVISTO_BUILDS("arch=...", ..., "default") before a function builds it once for each instruction
// set named and chooses one when the program starts, with everything it calls inlined into each
// build (Clang takes no flatten beside target_clones). A build under ThreadSanitizer has one build
// only: the choice runs before the sanitizer's runtime is up, and crashes there. Elsewhere than on
// x86-64 there is one build.
#if defined(__x86_64__) && defined(__clang__)
#define MARVISTO_BUILDS(...) __attribute__((target_clones(__VA_ARGS__)))
#elif defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define MARVISTO_BUILDS(...) __attribute__((target_clones(__VA_ARGS__), flatten))
#else
#define MARVISTO_BUILDS(...) __attribute__((flatten))
#endif
