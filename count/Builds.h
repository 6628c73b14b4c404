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

#if defined(__x86_64__)
// The vector instructions the hand-written loops choose between when the program starts: the
// widest take AVX-512 with its 512-bit popcount, byte shuffles and affine byte instruction; the
// next take AVX2.
inline bool HasWideVectors()
{
    static const bool wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vpopcntdq") && __builtin_cpu_supports("gfni");
    return wide;
}

inline bool HasVectors()
{
    static const bool vectors = __builtin_cpu_supports("avx2");
    return vectors;
}
#endif
