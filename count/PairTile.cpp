// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PairTile.h"

#include <array>
#include <bit>
#include <type_traits>
#include <utility>

#include "Builds.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// A transposition of the 64 x 64 bit matrix by swapping ever smaller blocks: the 32 x 32 blocks off
// the diagonal first, then the 16 x 16 blocks within each, down to single bits.
MARVISTO_BUILDS("arch=x86-64-v3", "default")
void TransposePlain(uint64_t words[64])
{
    uint64_t mask = 0x00000000FFFFFFFFULL;
    for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const uint64_t t = ((words[k] >> j) ^ words[k | j]) & mask;
            words[k] ^= t << j;
            words[k | j] ^= t;
        }
    }
}

#if defined(__x86_64__)
// The same swaps four words at a time: for blocks of four words and more, between whole registers;
// for two and one, between the lanes of each register.
__attribute__((target("avx2"))) void TransposeVectors(uint64_t words[64])
{
    __m256i v[16];
    for (int i = 0; i < 16; ++i) {
        v[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + 4 * i));
    }
    uint64_t mask = 0x00000000FFFFFFFFULL;
    for (int j = 32; j >= 4; j >>= 1, mask ^= mask << j) {
        const __m256i m = _mm256_set1_epi64x(static_cast<long long>(mask));
        const __m128i shift = _mm_cvtsi32_si128(j);
        const int d = j / 4;
        for (int a = 0; a < 16; a = ((a | d) + 1) & ~d) {
            const __m256i t = _mm256_and_si256(_mm256_xor_si256(_mm256_srl_epi64(v[a], shift), v[a | d]), m);
            v[a] = _mm256_xor_si256(v[a], _mm256_sll_epi64(t, shift));
            v[a | d] = _mm256_xor_si256(v[a | d], t);
        }
    }
    // Within a register: the lower lane of each pair takes t << j, the higher one t moved up to it.
    const __m256i m2 = _mm256_set1_epi64x(0x3333333333333333LL);
    const __m256i m1 = _mm256_set1_epi64x(0x5555555555555555LL);
    for (__m256i& x : v) {
        const __m256i t2 =
            _mm256_and_si256(_mm256_xor_si256(_mm256_srli_epi64(x, 2), _mm256_permute4x64_epi64(x, 0x4E)), m2);
        x = _mm256_xor_si256(x, _mm256_blend_epi32(_mm256_permute4x64_epi64(t2, 0x4E), _mm256_slli_epi64(t2, 2), 0x0F));
        const __m256i t1 =
            _mm256_and_si256(_mm256_xor_si256(_mm256_srli_epi64(x, 1), _mm256_shuffle_epi32(x, 0x4E)), m1);
        x = _mm256_xor_si256(x, _mm256_blend_epi32(_mm256_shuffle_epi32(t1, 0x4E), _mm256_slli_epi64(t1, 1), 0x33));
    }
    for (int i = 0; i < 16; ++i) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(words + 4 * i), v[i]);
    }
}

// The matrix as 8 x 8 blocks of 8 x 8 bits: register g holds words 8g..8g+7, so that block (g, c) is
// byte c of each of them. A byte shuffle gathers each block into one 64-bit lane (rows in reverse,
// as the affine instruction reads its matrix), which that instruction transposes; the blocks then
// move to their places, the lanes across the registers and the bytes within each lane.
__attribute__((target("avx512f,avx512bw,avx512vbmi,gfni"))) void TransposeWide(uint64_t words[64])
{
    static constexpr auto kShuffles = [] {
        std::array<std::array<uint8_t, 64>, 2> bytes{};
        for (int c = 0; c < 8; ++c) {
            for (int r = 0; r < 8; ++r) {
                bytes[0][c * 8 + (7 - r)] = static_cast<uint8_t>(r * 8 + c);
                bytes[1][r * 8 + c] = static_cast<uint8_t>(c * 8 + r);
            }
        }
        return bytes;
    }();
    // For each distance of lanes 4, 2, 1: where the lower and the higher register of a pair take
    // their lanes from (8 and up: the higher one's).
    static constexpr auto kLanes = [] {
        std::array<std::array<std::array<int64_t, 8>, 2>, 3> lanes{};
        for (int s = 0; s < 3; ++s) {
            const int j = 4 >> s;
            for (int q = 0; q < 8; ++q) {
                lanes[s][0][q] = (q & j) == 0 ? q : 8 + q - j;
                lanes[s][1][q] = (q & j) == 0 ? q + j : 8 + q;
            }
        }
        return lanes;
    }();
    const __m512i toBlocks = _mm512_loadu_si512(kShuffles[0].data());
    const __m512i toWords = _mm512_loadu_si512(kShuffles[1].data());
    // The byte shuffles under a mask of all bytes: the unmasked form's header leaves its unused
    // operand unset, which GCC 12 warns of.
    constexpr __mmask64 kAll = ~__mmask64{0};
    const __m512i unit = _mm512_set1_epi64(static_cast<long long>(0x8040201008040201ULL));
    __m512i g[8];
    for (int i = 0; i < 8; ++i) {
        const __m512i blocks = _mm512_maskz_permutexvar_epi8(kAll, toBlocks, _mm512_loadu_si512(words + 8 * i));
        g[i] = _mm512_gf2p8affine_epi64_epi8(unit, blocks, 0);
    }
    // Lane c of register g now holds block (g, c) transposed: the 8 x 8 matrix of lanes is
    // transposed by swapping ever smaller blocks of lanes between registers.
    for (int s = 0; s < 3; ++s) {
        const int j = 4 >> s;
        const __m512i low = _mm512_loadu_si512(kLanes[s][0].data());
        const __m512i high = _mm512_loadu_si512(kLanes[s][1].data());
        for (int k = 0; k < 8; k = ((k | j) + 1) & ~j) {
            const __m512i a = g[k];
            g[k] = _mm512_permutex2var_epi64(a, low, g[k | j]);
            g[k | j] = _mm512_permutex2var_epi64(a, high, g[k | j]);
        }
    }
    for (int i = 0; i < 8; ++i) {
        _mm512_storeu_si512(words + 8 * i, _mm512_maskz_permutexvar_epi8(kAll, toWords, g[i]));
    }
}
#endif

}  // namespace

void WordsByBit(uint64_t words[64], TileLoop loop)
{
#if defined(__x86_64__)
    if (HasWideVectors() && loop == TileLoop::kWidest) {
        TransposeWide(words);
        return;
    }
    if (HasVectors() && loop != TileLoop::kPlain) {
        TransposeVectors(words);
        return;
    }
#endif
    TransposePlain(words);
}

namespace {

// The ORs of the first `Width` words of each piece's values, a row of words as one vector: the
// values with bit b are those below 1 << b with that bit's words added.
template <int Width>
inline void FillPieces(PairTile& tile, const uint64_t (*gathered)[kTileWords], const uint64_t* outside, int count)
{
    typedef uint64_t Lanes __attribute__((vector_size(Width * sizeof(uint64_t))));
    for (int p = 0; p < tile.pieces; ++p) {
        uint64_t(*row)[kTileWords] = tile.table[p];
        for (int j = 0; j < Width; ++j) {
            row[0][j] = p != 0 ? 0 : j < count ? outside[j] : ~uint64_t{0};
        }
        for (int b = 0; b < kPieceBits; ++b) {
            Lanes add;
            __builtin_memcpy(&add, gathered[p * kPieceBits + b], sizeof add);
            for (int v = 0; v < 1 << b; ++v) {
                Lanes words;
                __builtin_memcpy(&words, row[v], sizeof words);
                words |= add;
                __builtin_memcpy(row[v + (1 << b)], &words, sizeof words);
            }
        }
    }
}

}  // namespace

// Built once for each width of vector registers.
MARVISTO_BUILDS("arch=x86-64-v4", "arch=x86-64-v3", "default")
void FillTile(PairTile& tile, const uint64_t* slices, size_t stride, int bits, const uint64_t* outside, size_t from,
              int count)
{
    tile.pieces = (bits + kPieceBits - 1) / kPieceBits;
    tile.words = count;
    for (uint64_t& also : tile.alsoTaken) {
        also = 0;
    }
    // The tile's words of each bit side by side, and none for the bits past the key.
    alignas(64) uint64_t gathered[kMaxPieces * kPieceBits][kTileWords];
    for (int bit = 0; bit < tile.pieces * kPieceBits; ++bit) {
        const uint64_t* slice = slices + static_cast<size_t>(bit) * stride + from;
        for (int j = 0; j < kTileWords; ++j) {
            gathered[bit][j] = bit < bits && j < count ? slice[j] : 0;
        }
    }
    // A tile of up to four words is counted four words wide (CountTile), so only those are made.
    if (count <= kTileWords / 2) {
        FillPieces<kTileWords / 2>(tile, gathered, outside + from, count);
    } else {
        FillPieces<kTileWords>(tile, gathered, outside + from, count);
    }
}

namespace {

void CountPlain(const PairTile& tile, const uint64_t* keys, size_t count, uint64_t* fits)
{
    uint64_t taken[kTileWords] = {};
    for (size_t k = 0; k < count; ++k) {
        const uint64_t key = keys[k];
        uint64_t r[kTileWords];
        for (int j = 0; j < kTileWords; ++j) {
            r[j] = tile.table[0][key & 63][j] | tile.alsoTaken[j];
        }
        for (int p = 1; p < tile.pieces; ++p) {
            const uint64_t* w = tile.table[p][key >> (kPieceBits * p) & 63];
            for (int j = 0; j < kTileWords; ++j) {
                r[j] |= w[j];
            }
        }
        for (int j = 0; j < tile.words; ++j) {
            taken[j] += static_cast<uint64_t>(std::popcount(r[j]));
        }
    }
    for (int j = 0; j < tile.words; ++j) {
        fits[j] += 64 * count - taken[j];
    }
}

#if defined(__x86_64__)
// The set bits of each 64-bit lane counted by nibble lookups, summed in byte counters that are
// added up into the lanes before they can overflow (eight a vector for each key).
template <int V, int Pieces>
__attribute__((target("avx2"))) void CountVectors(const PairTile& tile, const uint64_t* keys, size_t count,
                                                  uint64_t* fits)
{
    const __m256i nibbles = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1,
                                             2, 2, 3, 2, 3, 3, 4);
    const __m256i low = _mm256_set1_epi8(0x0f);
    const __m256i zero = _mm256_setzero_si256();
    __m256i lanes[V];
    __m256i bytes[V];
    __m256i also[V];
    for (int v = 0; v < V; ++v) {
        lanes[v] = zero;
        bytes[v] = zero;
        also[v] = _mm256_load_si256(reinterpret_cast<const __m256i*>(tile.alsoTaken) + v);
    }
    int pending = 0;
    for (size_t k = 0; k < count; ++k) {
        const uint64_t key = keys[k];
        __m256i r[V];
        const auto* first = reinterpret_cast<const __m256i*>(tile.table[0][key & 63]);
        for (int v = 0; v < V; ++v) {
            r[v] = _mm256_or_si256(also[v], _mm256_load_si256(first + v));
        }
        for (int p = 1; p < Pieces; ++p) {
            const auto* w = reinterpret_cast<const __m256i*>(tile.table[p][key >> (kPieceBits * p) & 63]);
            for (int v = 0; v < V; ++v) {
                r[v] = _mm256_or_si256(r[v], _mm256_load_si256(w + v));
            }
        }
        for (int v = 0; v < V; ++v) {
            const __m256i lo = _mm256_shuffle_epi8(nibbles, _mm256_and_si256(r[v], low));
            const __m256i hi = _mm256_shuffle_epi8(nibbles, _mm256_and_si256(_mm256_srli_epi16(r[v], 4), low));
            bytes[v] = _mm256_add_epi8(bytes[v], _mm256_add_epi8(lo, hi));
        }
        if (++pending == 31) {
            for (int v = 0; v < V; ++v) {
                lanes[v] = _mm256_add_epi64(lanes[v], _mm256_sad_epu8(bytes[v], zero));
                bytes[v] = zero;
            }
            pending = 0;
        }
    }
    alignas(32) uint64_t taken[kTileWords] = {};
    for (int v = 0; v < V; ++v) {
        lanes[v] = _mm256_add_epi64(lanes[v], _mm256_sad_epu8(bytes[v], zero));
        _mm256_store_si256(reinterpret_cast<__m256i*>(taken + 4 * v), lanes[v]);
    }
    for (int j = 0; j < tile.words; ++j) {
        fits[j] += 64 * count - taken[j];
    }
}

// A tile's eight words in one 512-bit register, or four in a 256-bit one, counted by the
// processor's own popcount of each lane.
template <int Pieces>
__attribute__((target("avx512f,avx512vpopcntdq"))) void CountWide(const PairTile& tile, const uint64_t* keys,
                                                                  size_t count, uint64_t* fits)
{
    const __m512i also = _mm512_load_si512(tile.alsoTaken);
    __m512i taken = _mm512_setzero_si512();
    for (size_t k = 0; k < count; ++k) {
        const uint64_t key = keys[k];
        __m512i r = _mm512_or_si512(also, _mm512_load_si512(tile.table[0][key & 63]));
        for (int p = 1; p < Pieces; ++p) {
            r = _mm512_or_si512(r, _mm512_load_si512(tile.table[p][key >> (kPieceBits * p) & 63]));
        }
        taken = _mm512_add_epi64(taken, _mm512_popcnt_epi64(r));
    }
    alignas(64) uint64_t lanes[kTileWords];
    _mm512_store_si512(lanes, taken);
    for (int j = 0; j < tile.words; ++j) {
        fits[j] += 64 * count - lanes[j];
    }
}

template <int Pieces>
__attribute__((target("avx512f,avx512vl,avx512vpopcntdq"))) void CountHalfWide(const PairTile& tile,
                                                                               const uint64_t* keys, size_t count,
                                                                               uint64_t* fits)
{
    const __m256i also = _mm256_load_si256(reinterpret_cast<const __m256i*>(tile.alsoTaken));
    __m256i taken = _mm256_setzero_si256();
    for (size_t k = 0; k < count; ++k) {
        const uint64_t key = keys[k];
        __m256i r = _mm256_or_si256(also, _mm256_load_si256(reinterpret_cast<const __m256i*>(tile.table[0][key & 63])));
        for (int p = 1; p < Pieces; ++p) {
            const auto* w = reinterpret_cast<const __m256i*>(tile.table[p][key >> (kPieceBits * p) & 63]);
            r = _mm256_or_si256(r, _mm256_load_si256(w));
        }
        taken = _mm256_add_epi64(taken, _mm256_popcnt_epi64(r));
    }
    alignas(32) uint64_t lanes[kTileWords / 2];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), taken);
    for (int j = 0; j < tile.words; ++j) {
        fits[j] += 64 * count - lanes[j];
    }
}

// Calls loop(std::integral_constant<int, pieces>), unrolled for each number of pieces a key may have.
template <typename Loop, int... Pieces>
void ByPieces(int pieces, const Loop& loop, std::integer_sequence<int, Pieces...>)
{
    (void)((pieces == Pieces + 1 ? (loop(std::integral_constant<int, Pieces + 1>{}), true) : false) || ...);
}
#endif

}  // namespace

int TileSpan()
{
#if defined(__x86_64__)
    if (!HasWideVectors() && HasVectors()) {
        return kTileWords / 2;
    }
#endif
    return kTileWords;
}

void CountTile(const PairTile& tile, const uint64_t* keys, size_t count, uint64_t* fits, TileLoop loop)
{
#if defined(__x86_64__)
    constexpr auto pieces = std::make_integer_sequence<int, kMaxPieces>();
    const bool half = tile.words <= kTileWords / 2;
    if (HasWideVectors() && loop == TileLoop::kWidest) {
        ByPieces(
            tile.pieces,
            [&](auto p) {
                half ? CountHalfWide<p()>(tile, keys, count, fits) : CountWide<p()>(tile, keys, count, fits);
            },
            pieces);
        return;
    }
    if (HasVectors() && loop != TileLoop::kPlain) {
        ByPieces(
            tile.pieces,
            [&](auto p) {
                half ? CountVectors<1, p()>(tile, keys, count, fits) : CountVectors<2, p()>(tile, keys, count, fits);
            },
            pieces);
        return;
    }
#endif
    CountPlain(tile, keys, count, fits);
}
