// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PairJoin.h"

#include <array>
#include <bit>
#include <utility>

#include "Builds.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Joins two lists of keys by testing each left entry against each right one and packing the ORed
// keys of the pairs whose meets share no bit into out. JoinKeys picks one of three loops by
// processor and requested build, and may first swap the sides. The loops share one scheme: store
// at the write pointer regardless, then advance it by the number of fits, so misfits are
// overwritten by the next store. The pointer's distance from out is the result, and the loops keep
// no state between calls.
size_t JoinPlain(const uint64_t* leftKeys, const uint32_t* leftMeets, size_t lefts, const uint64_t* rightKeys,
                 const uint32_t* rightMeets, size_t rights, uint64_t also, uint64_t* out)
{
    uint64_t* o = out;
    for (size_t i = 0; i < lefts; ++i) {
        const uint64_t key = leftKeys[i] | also;
        const uint32_t meets = leftMeets[i];
        // Written whether it fits or not; only a fit moves on.
        for (size_t j = 0; j < rights; ++j) {
            *o = key | rightKeys[j];
            o += (meets & rightMeets[j]) == 0 ? 1 : 0;
        }
    }
    return static_cast<size_t>(o - out);
}

#if defined(__x86_64__)
// Four rights at a time: their meets tested at once, the keys that fit moved to the front of the
// vector and stored together.
__attribute__((target("avx2,popcnt"))) size_t JoinVectors(const uint64_t* leftKeys, const uint32_t* leftMeets,
                                                          size_t lefts, const uint64_t* rightKeys,
                                                          const uint32_t* rightMeets, size_t rights, uint64_t also,
                                                          uint64_t* out)
{
    // For each set of four fits, the 32-bit lanes that bring them to the front.
    static const std::array<std::array<int32_t, 8>, 16> front = [] {
        // Keys are 64-bit but the permute moves 32-bit lanes, so key k travels as lanes 2k and 2k
        // + 1. For mask 10 (keys 1 and 3 fit) the row begins 2, 3, 6, 7; the zeros left after it
        // only fill places that are not counted.
        std::array<std::array<int32_t, 8>, 16> lanes{};
        for (int mask = 0; mask < 16; ++mask) {
            int at = 0;
            for (int k = 0; k < 4; ++k) {
                if ((mask >> k & 1) != 0) {
                    lanes[mask][2 * at] = 2 * k;
                    lanes[mask][2 * at + 1] = 2 * k + 1;
                    ++at;
                }
            }
        }
        return lanes;
    }();
    uint64_t* o = out;
    const __m128i zero = _mm_setzero_si128();
    for (size_t i = 0; i < lefts; ++i) {
        const __m256i key = _mm256_set1_epi64x(static_cast<long long>(leftKeys[i] | also));
        const __m128i meets = _mm_set1_epi32(static_cast<int>(leftMeets[i]));
        for (size_t j = 0; j < rights; j += 4) {
            const __m128i shared =
                _mm_and_si128(meets, _mm_loadu_si128(reinterpret_cast<const __m128i*>(rightMeets + j)));
            // A lane that compares equal to zero is all ones, so its sign bit puts a 1 at bit k of
            // the mask when right j + k fits.
            unsigned mask = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(shared, zero))));
            if (rights - j < 4) {
                // The last load may reach past the right side, and what it finds there must not
                // count. With 6 rights and j = 4, two remain and the mask is cut to its low 2
                // bits.
                mask &= (1U << (rights - j)) - 1;
            }
            const __m256i keys =
                _mm256_or_si256(key, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rightKeys + j)));
            const __m256i lanes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(front[mask].data()));
            // All four lanes are stored even if none fits, hence the room needed past the last key
            // kept.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), _mm256_permutevar8x32_epi32(keys, lanes));
            o += std::popcount(mask);
        }
    }
    return static_cast<size_t>(o - out);
}

// Eight rights at a time, the fits' keys compressed to the front of a 512-bit register.
__attribute__((target("avx512f,avx512vl,popcnt"))) size_t JoinWide(const uint64_t* leftKeys, const uint32_t* leftMeets,
                                                                   size_t lefts, const uint64_t* rightKeys,
                                                                   const uint32_t* rightMeets, size_t rights,
                                                                   uint64_t also, uint64_t* out)
{
    uint64_t* o = out;
    // For 13 rights the last round holds 5, giving 0x1F. A multiple of 8 leaves no partial round,
    // so 0xFF is then never applied.
    const unsigned last = rights % 8 == 0 ? 0xFF : (1U << (rights % 8)) - 1;
    for (size_t i = 0; i < lefts; ++i) {
        const __m512i key = _mm512_set1_epi64(static_cast<long long>(leftKeys[i] | also));
        const __m256i meets = _mm256_set1_epi32(static_cast<int>(leftMeets[i]));
        for (size_t j = 0; j < rights; j += 8) {
            // Testn sets a bit where the AND is zero, so the mask already marks the fits.
            unsigned fits =
                _mm256_testn_epi32_mask(meets, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rightMeets + j)));
            if (rights - j < 8) {
                fits &= last;
            }
            const __m512i keys = _mm512_or_si512(key, _mm512_loadu_si512(rightKeys + j));
            _mm512_storeu_si512(o, _mm512_maskz_compress_epi64(static_cast<__mmask8>(fits), keys));
            o += std::popcount(fits);
        }
    }
    return static_cast<size_t>(o - out);
}
#endif

}  // namespace

size_t JoinKeys(const uint64_t* leftKeys, const uint32_t* leftMeets, size_t lefts, const uint64_t* rightKeys,
                const uint32_t* rightMeets, size_t rights, uint64_t also, uint64_t* out, JoinLoop loop)
{
#if defined(__x86_64__)
    const bool wide = HasWideVectors();
    const bool vectors = HasVectors();
    // The side with more entries goes across the vectors: fewer of them are part filled.
    const size_t width = wide && loop == JoinLoop::kWidest ? 8 : vectors && loop != JoinLoop::kPlain ? 4 : 1;
    // Compares the vector rounds each arrangement takes. At width 8, 9 lefts and 3 rights need 9 *
    // 1 rounds, but swapped only 3 * 2. At width 1 the products are equal and nothing is swapped.
    if (lefts * ((rights + width - 1) / width) > rights * ((lefts + width - 1) / width)) {
        // OR and AND are symmetric, so a swap changes only the order of the output. It also means
        // either side may be the one loaded in whole vectors, so both need the readable slack.
        std::swap(leftKeys, rightKeys);
        std::swap(leftMeets, rightMeets);
        std::swap(lefts, rights);
    }
    if (wide && loop == JoinLoop::kWidest) {
        return JoinWide(leftKeys, leftMeets, lefts, rightKeys, rightMeets, rights, also, out);
    }
    // kWidest also lands here when the wide vectors are absent.
    if (vectors && loop != JoinLoop::kPlain) {
        return JoinVectors(leftKeys, leftMeets, lefts, rightKeys, rightMeets, rights, also, out);
    }
#endif
    return JoinPlain(leftKeys, leftMeets, lefts, rightKeys, rightMeets, rights, also, out);
}
