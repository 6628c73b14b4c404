// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing benchmark: NewPole and ShowFerz for n = 1000, 500, 83, 16 on the real controls,
// headless; one paint of the whole board; the cost of a DoEvents call that does not pump.
#include "BoardDraw.h"
#include "EventPump.h"
#include "ProkrutkaM.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// The floating-point period keeps fractions of a millisecond: 1,500,000 ns gives 1.5, where an
// integer cast would give 1.
double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A non-attacking placement: queen i in row i, the columns evens then odds, mended for
// n mod 6 = 2 and 3.
void Place(int32_t n, QueenArray& fx, QueenArray& fy)
{
    std::vector<int32_t> evens;
    std::vector<int32_t> odds;
    for (int32_t c = 2; c <= n; c += 2) {
        evens.push_back(c);
    }
    for (int32_t c = 1; c <= n; c += 2) {
        odds.push_back(c);
    }
    // With n = 8 the odds 1 3 5 7 become 3 1 7 5, so the columns run 2 4 6 8 3 1 7 5. The steps
    // need a 5 among the odds, so n = 2 must not come here.
    if (n % 6 == 2) {
        std::swap(odds[0], odds[1]);
        odds.erase(std::find(odds.begin(), odds.end(), 5));
        odds.push_back(5);
    } else if (n % 6 == 3) {
        // With n = 9 the evens become 4 6 8 2 and the odds 5 7 9 1 3.
        evens.erase(evens.begin());
        evens.push_back(2);
        odds.erase(odds.begin(), odds.begin() + 2);
        odds.push_back(1);
        odds.push_back(3);
    }
    // Queens count from 1, so element 0 stays 0 and each array holds n + 1 numbers.
    fx.assign(size_t(n) + 1, 0);
    fy.assign(size_t(n) + 1, 0);
    // The row runs on across both lists, so the odds start in the row after the last even.
    int32_t i = 1;
    for (const std::vector<int32_t>* part : {&evens, &odds}) {
        for (const int32_t c : *part) {
            fx[size_t(i)] = c;
            fy[size_t(i)] = i;
            ++i;
        }
    }
}

struct Stats {
    double min;
    double median;
};

// Needs at least one repeat, since the front of an empty list is undefined. For an even number the
// median is the upper middle one: of 30 times, the 16th smallest.
template <typename F>
Stats Time(int repeats, F&& f)
{
    std::vector<double> ms;
    for (int r = 0; r < repeats; ++r) {
        const auto start = Clock::now();
        f();
        ms.push_back(Ms(Clock::now() - start));
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}
}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QWidget form;
    form.resize(1920, 1080);
    BoardView v = CreateBoardControls(&form);
    v.lblInfo = new QLabel(&form);
    ConnectScrollBars(v);
    form.show();
    FormResize(v, form.width(), form.height(), false);
    DoEventsNow();

    constexpr int kRepeats = 30;
    std::printf("%6s %9s | %-17s | %-17s | %-17s | %-17s\n", "n", "CellSize", "NewPole ms", "ShowFerz ms", "both ms",
                "paint ms");
    std::printf("%6s %9s | %8s %8s | %8s %8s | %8s %8s | %8s %8s\n", "", "", "min", "median", "min", "median", "min",
                "median", "min", "median");
    // Of these sizes only 500 = 6 * 83 + 2 needs its columns mended.
    for (const int32_t n : {1000, 500, 83, 16}) {
        QueenArray fx;
        QueenArray fy;
        Place(n, fx, fy);
        int32_t cell = 0;
        // Timed before ShowFerz, which then draws with this cell size on a board already laid for
        // n.
        const Stats board = Time(kRepeats, [&] { NewPole(v, n, cell); });
        const Stats queens = Time(kRepeats, [&] { ShowFerz(v, n, cell, fx, fy); });
        const Stats both = Time(kRepeats, [&] {
            NewPole(v, n, cell);
            ShowFerz(v, n, cell, fx, fy);
        });
        // Allocated outside the timed call, so only the painting counts.
        QImage screen(v.picDoska->size(), QImage::Format_RGB32);
        const Stats paint = Time(kRepeats, [&] { v.picDoska->render(&screen); });
        std::printf("%6d %9d | %8.3f %8.3f | %8.3f %8.3f | %8.3f %8.3f | %8.3f %8.3f\n", n, cell, board.min,
                    board.median, queens.min, queens.median, both.min, both.median, paint.min, paint.median);
    }

    // The pump's cheap path, as a search's inner loop sees it.
    SetPumpSlice(std::chrono::seconds(3600));
    DoEventsNow();
    constexpr uint64_t kCalls = 500'000'000;
    const auto start = Clock::now();
    for (uint64_t i = 0; i < kCalls; ++i) {
        DoEvents();
    }
    // Milliseconds times 1e6 are nanoseconds: a loop of 1000 ms gives 1e9 / 5e8 = 2 ns per call,
    // the loop's own cost included.
    std::printf("DoEvents without a real run: %.2f ns per call (%llu calls)\n",
                Ms(Clock::now() - start) * 1e6 / double(kCalls), static_cast<unsigned long long>(kCalls));
    return 0;
}
