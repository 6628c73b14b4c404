// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The inner loop of the halves' meeting: many top parts against a tile of bottom parts.
//
// The bottom parts are stored by key bit (word j of bit i: for 64 bottom parts, whether their key
// has bit i). A top part fits the bottom parts whose keys share no bit with its own, so it ORs the
// words of its key's bits and the clear bits left are the fits. For a tile of up to eight words the
// ORs of every value of each six-bit piece of a key are made once: a top part then takes one word
// set a piece instead of one a key bit, about six instead of fifteen.
#include <cstddef>
#include <cstdint>

constexpr int kTileWords = 8;
constexpr int kPieceBits = 6;
constexpr int kMaxPieces = 9;  // keys of up to 54 bits

// Which build of a loop runs: the widest the processor has, the 256-bit one (where the
// processor has it; the plain one elsewhere), or the plain one that runs on any.
enum class TileLoop { kWidest, kAvx2, kPlain };

// Turns the keys of 64 parts into their words by key bit, in place: afterwards word b holds bit b
// of key k at its bit k.
void WordsByBit(uint64_t words[64], TileLoop loop = TileLoop::kWidest);

struct PairTile {
    int pieces = 0;
    int words = 0;  // 1..kTileWords in use; the rest are all taken
    // table[p][v]: the OR over the bits of value v of piece p; piece 0 also holds the bits that
    // are no bottom part (so they never count as fits).
    alignas(64) uint64_t table[kMaxPieces][1 << kPieceBits][kTileWords];
    // Bits also taken for every key counted next (FillTile clears them).
    alignas(64) uint64_t alsoTaken[kTileWords];
};

// Makes the tile of the words from..from+count-1 (count <= kTileWords) of keys with `bits` bits: bit
// i's word w is slices[i * stride + w], and outside[w] has the bits of word w that are no bottom part.
void FillTile(PairTile& tile, const uint64_t* slices, size_t stride, int bits, const uint64_t* outside, size_t from,
              int count);

// The words of a tile that the widest loop counts as fast as one: those of its registers.
int TileSpan();

// For each of the tile's words, adds to fits[j] how many of its bottom parts fit each of the top
// parts' keys, summed over the keys.
void CountTile(const PairTile& tile, const uint64_t* keys, size_t count, uint64_t* fits,
               TileLoop loop = TileLoop::kWidest);
