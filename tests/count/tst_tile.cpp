// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <algorithm>
#include <random>
#include <vector>

#include "PairJoin.h"
#include "PairTile.h"

// The meeting's inner loop against the plain definition: a top part's key fits a bottom part when
// they share no bit. Both builds of the loop (the widest this processor has and the plain one).
class TestPairTile : public QObject {
    Q_OBJECT

private slots:
    // The transposition of 64 keys into their bit words, in each build.
    void wordsByBit_data()
    {
        QTest::addColumn<TileLoop>("loop");
        QTest::newRow("widest") << TileLoop::kWidest;
        QTest::newRow("256 bits") << TileLoop::kAvx2;
        QTest::newRow("plain") << TileLoop::kPlain;
    }
    void wordsByBit()
    {
        QFETCH(TileLoop, loop);
        std::mt19937_64 random(7);
        uint64_t keys[64];
        uint64_t words[64];
        for (int k = 0; k < 64; ++k) {
            keys[k] = words[k] = random();
        }
        WordsByBit(words, loop);
        for (int b = 0; b < 64; ++b) {
            for (int k = 0; k < 64; ++k) {
                QCOMPARE(words[b] >> k & 1, keys[k] >> b & 1);
            }
        }
    }

    // Key bits (a piece of a key may be short), words in the tile (one or two vectors, part
    // filled), top parts (fewer and more than the byte counters hold before they are added up).
    void fits_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("tops");
        QTest::newRow("34 bits, 8 words") << 34 << 8 << 100;
        QTest::newRow("34 bits, 5 words") << 34 << 5 << 33;
        QTest::newRow("8 bits, 1 word") << 8 << 1 << 40;
        QTest::newRow("52 bits, 4 words") << 52 << 4 << 7;
        QTest::newRow("52 bits, 8 words, many tops") << 52 << 8 << 300;
        QTest::newRow("no tops") << 20 << 3 << 0;
    }
    void fits()
    {
        QFETCH(int, bits);
        QFETCH(int, words);
        QFETCH(int, tops);
        std::mt19937_64 random(static_cast<uint64_t>(bits * 1000 + words * 10 + tops));
        std::bernoulli_distribution sparse(0.15);
        // The tile takes words from within a table of 2 * words, so that `from` matters.
        const size_t stride = 2 * static_cast<size_t>(words);
        std::vector<uint64_t> slices(static_cast<size_t>(bits) * stride);
        std::vector<uint64_t> outside(stride);
        const size_t from = static_cast<size_t>(words) / 2 + 1;
        std::vector<size_t> at;
        for (int j = 0; j < words; ++j) {
            at.push_back(from + static_cast<size_t>(j));
        }
        for (size_t w = 0; w < stride; ++w) {
            // The last word of the tile holds a few parts only.
            outside[w] = w == at.back() ? ~uint64_t{0} << 5 : 0;
            for (int b = 0; b < bits; ++b) {
                for (int p = 0; p < 64; ++p) {
                    slices[static_cast<size_t>(b) * stride + w] |= static_cast<uint64_t>(sparse(random)) << p;
                }
            }
        }
        std::vector<uint64_t> keys(static_cast<size_t>(tops));
        for (uint64_t& key : keys) {
            for (int b = 0; b < bits; ++b) {
                key |= static_cast<uint64_t>(sparse(random)) << b;
            }
        }
        // What fits, leaving out the bits `also` takes in each word.
        auto expected = [&](const std::vector<uint64_t>& also) {
            std::vector<uint64_t> fits(static_cast<size_t>(words), 0);
            for (int j = 0; j < words; ++j) {
                for (int p = 0; p < 64; ++p) {
                    if (((outside[at[j]] | also[static_cast<size_t>(j)]) >> p & 1) != 0) {
                        continue;
                    }
                    for (const uint64_t key : keys) {
                        bool meet = false;
                        for (int b = 0; b < bits; ++b) {
                            meet = meet ||
                                ((key >> b & 1) != 0 &&
                                 (slices[static_cast<size_t>(b) * stride + at[j]] >> p & 1) != 0);
                        }
                        fits[static_cast<size_t>(j)] += meet ? 0 : 1;
                    }
                }
            }
            return fits;
        };
        auto tile = std::make_unique<PairTile>();
        FillTile(*tile, slices.data(), stride, bits, outside.data(), from, words);
        // First with nothing else taken, then with some bits of each word taken for all keys.
        std::vector<uint64_t> also(kTileWords, 0);
        for (int round = 0; round < 2; ++round) {
            const std::vector<uint64_t> want = expected(also);
            std::copy(also.begin(), also.end(), tile->alsoTaken);
            for (const TileLoop loop : {TileLoop::kWidest, TileLoop::kAvx2, TileLoop::kPlain}) {
                // Counts add to what the words hold already.
                std::vector<uint64_t> fits(kTileWords, 1);
                CountTile(*tile, keys.data(), keys.size(), fits.data(), loop);
                for (int j = 0; j < words; ++j) {
                    QCOMPARE(fits[static_cast<size_t>(j)], want[static_cast<size_t>(j)] + 1);
                }
            }
            for (uint64_t& a : also) {
                a = random() & random();
            }
        }
    }

    // The join of two sides: every left with every right whose meets it shares no bit, in any
    // order, for sides that fill the vectors, fall short of them and leave none (the longer side
    // goes across the vectors, so a row's sides are both ways round); every build.
    void join_data()
    {
        QTest::addColumn<int>("lefts");
        QTest::addColumn<int>("rights");
        QTest::newRow("none right") << 3 << 0;
        QTest::newRow("one right") << 5 << 1;
        QTest::newRow("three") << 4 << 3;
        QTest::newRow("four") << 6 << 4;
        QTest::newRow("eight") << 5 << 8;
        QTest::newRow("nine") << 3 << 9;
        QTest::newRow("seventeen") << 9 << 17;
        QTest::newRow("no lefts") << 0 << 8;
    }
    void join()
    {
        QFETCH(int, lefts);
        QFETCH(int, rights);
        std::mt19937_64 random(static_cast<uint64_t>(lefts * 100 + rights));
        std::vector<uint64_t> leftKeys(static_cast<size_t>(lefts) + kJoinSlack, ~uint64_t{0});
        std::vector<uint32_t> leftMeets(static_cast<size_t>(lefts) + kJoinSlack, 0);
        std::vector<uint64_t> rightKeys(static_cast<size_t>(rights) + kJoinSlack, ~uint64_t{0});
        std::vector<uint32_t> rightMeets(static_cast<size_t>(rights) + kJoinSlack, 0);
        for (int i = 0; i < lefts; ++i) {
            leftKeys[static_cast<size_t>(i)] = random() & 0xFFFFFFFFF;
            leftMeets[static_cast<size_t>(i)] = static_cast<uint32_t>(random() & random() & random());
        }
        for (int j = 0; j < rights; ++j) {
            rightKeys[static_cast<size_t>(j)] = random() & 0xFFFFFFFFF;
            rightMeets[static_cast<size_t>(j)] = static_cast<uint32_t>(random() & random() & random());
        }
        const uint64_t also = uint64_t{5} << 48;
        std::vector<uint64_t> expected;
        for (int i = 0; i < lefts; ++i) {
            for (int j = 0; j < rights; ++j) {
                if ((leftMeets[static_cast<size_t>(i)] & rightMeets[static_cast<size_t>(j)]) == 0) {
                    expected.push_back(leftKeys[static_cast<size_t>(i)] | rightKeys[static_cast<size_t>(j)] | also);
                }
            }
        }
        std::sort(expected.begin(), expected.end());
        for (const JoinLoop loop : {JoinLoop::kWidest, JoinLoop::kAvx2, JoinLoop::kPlain}) {
            std::vector<uint64_t> out(static_cast<size_t>(lefts * rights) + kJoinSlack);
            const size_t made =
                JoinKeys(leftKeys.data(), leftMeets.data(), static_cast<size_t>(lefts), rightKeys.data(),
                         rightMeets.data(), static_cast<size_t>(rights), also, out.data(), loop);
            out.resize(made);
            std::sort(out.begin(), out.end());
            QCOMPARE(out, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestPairTile)
#include "tst_tile.moc"
