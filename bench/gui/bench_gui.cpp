// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times whole runs of the main window, from the Start click to the result message with the queens
// drawn, against the solver alone and against a bare explicit construction of the same placement,
// side by side, and reports the longest gap between two real runs of the event loop in each run;
// then the time from a Stop click in the middle of a huge run to the window being idle again.
// Run it offscreen: QT_QPA_PLATFORM=offscreen marvisto-bench-gui [--huge]
//   --huge: also 10^9 queens (about 8 GB of memory, never two runs' arrays at once).
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "Chain.h"
#include "ChainLay.h"
#include "Declare.h"
#include "EventPump.h"
#include "MessageBox.h"
#include "PermTables.h"
#include "RunStages.h"
#include "SolverHost.h"
#include "TextBox.h"
#include "ThirdStage.h"
#include "frmForma.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The search as the command-line tool runs it: new arrays, then RunStages, with no window.
double SolverAlone(int32_t n, const PermTables& tables)
{
    NullSolverHost host;
    const auto start = Clock::now();
    QueenArray x(size_t(n) + 1), y(size_t(n) + 1);
    RunStages(n, x, y, tables, host);
    return Milliseconds(Clock::now() - start);
}

// The least a program can do for the same placement: new arrays, each element written once by a
// plain loop (the chain order that the search settles on, or the third stage), no test, no pump.
// Negative for a board that the block search places. Without expected arrays nothing is compared.
double BareConstruction(int32_t n, const PermTables& tables, const QueenArray* expectX, const QueenArray* expectY)
{
    const int32_t* order = FirstClearOrder(n, tables);
    if (order == nullptr && n <= kBlockSearchMaxN)
        return -1;
    const auto start = Clock::now();
    QueenArray x(size_t(n) + 1), y(size_t(n) + 1);
    if (order != nullptr)
        LayChainOrder(n, order, x, y);
    else
        LayThirdStage(n, x, y);
    const double ms = Milliseconds(Clock::now() - start);
    if (expectX != nullptr && (x != *expectX || y != *expectY))
        std::printf("the bare construction of n = %d differs from the window's placement\n", n);
    return ms;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    frmForma form;
    form.mLangRuEn_Click(1);
    form.resize(1280, 900);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    // The message box runs the event loop at once, as a real one does: the time up to it counts as
    // a gap too.
    Clock::time_point shown;
    SetMsgBoxPresenter([&shown](const MsgBoxCall&) {
        shown = Clock::now();
        DoEventsNow();
    });

    std::printf("| n | Start to message, ms | solver alone, ms | bare construction, ms | window / solver | "
                "window / bare | longest pump gap, ms | real pump runs |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    const bool huge = argc > 1 && std::strcmp(argv[1], "--huge") == 0;
    std::vector<int32_t> counts{1000, 995, 500, 200, 8, 1000000, 10000000, 100000000};
    if (huge)
        counts.push_back(1000000000);
    for (const int32_t n : counts) {
        // A huge run's arrays are given back before the solver alone takes its own.
        const bool release = n >= 1000000000;
        const int rounds = release ? 2 : 5;
        double window = 1e300, alone = 1e300, bare = 1e300, gap = 0;
        uint64_t runs = 0;
        form.txtKolFerzej->setText(QString::number(n));
        for (int round = 0; round < rounds; ++round) {
            ResetPumpStats();
            const auto start = Clock::now();
            form.kStart->click();
            const double ms = Milliseconds(shown - start);
            // The worst gap of all rounds: every run must keep the window answering.
            gap = std::max(gap, double(LongestPumpGap().count()) / 1000.0);
            if (ms < window) {
                window = ms;
                runs = RealPumpRuns();
            }
            if (release) {
                NullSolverHost host;
                ReleaseQueenArray(FerzX, host);
                ReleaseQueenArray(FerzY, host);
            }
            alone = std::min(alone, SolverAlone(n, form.Tables()));
            bare = std::min(bare,
                            BareConstruction(n, form.Tables(), release ? nullptr : &FerzX, release ? nullptr : &FerzY));
        }
        // A ratio to a time below a millisecond says nothing.
        const auto ratio = [](double over, double under) {
            return under < 1 ? QStringLiteral("—") : QString::number(over / under, 'f', 2);
        };
        const QString bareText = bare < 0 ? QStringLiteral("—") : QString::number(bare, 'f', 1);
        std::printf("| %d | %.1f | %.1f | %s | %s | %s | %.1f | %llu |\n", n, window, alone, qPrintable(bareText),
                    qPrintable(ratio(window, alone)), qPrintable(ratio(window, bare)), gap,
                    static_cast<unsigned long long>(runs));
    }

    // Stop clicked a while after Start, at the first real run of the event loop after that: the
    // time from the click to the window idle again, and whether the run ended without a message.
    std::printf("\n| n | Stop after, ms | Stop to idle, ms | stopped quietly |\n|---|---|---|---|\n");
    std::vector<std::pair<int32_t, std::vector<int>>> stops{{100000000, {10, 40, 80}}};
    if (huge)
        stops.push_back({1000000000, {100, 400, 700, 900}});
    for (const auto& [n, delays] : stops) {
        form.txtKolFerzej->setText(QString::number(n));
        for (const int delay : delays) {
            bool messaged = false;
            SetMsgBoxPresenter([&messaged](const MsgBoxCall&) { messaged = true; });
            Clock::time_point clicked{};
            // Gone with the round: a run over before it fires leaves nothing to click in the next.
            QTimer stop;
            stop.setSingleShot(true);
            QObject::connect(&stop, &QTimer::timeout, &form, [&] {
                clicked = Clock::now();
                form.kStop->click();
            });
            stop.start(delay);
            form.kStart->click();
            const auto idle = Clock::now();
            const bool quiet = clicked != Clock::time_point{} && !messaged;
            std::printf("| %d | %d | %s | %s |\n", n, delay,
                        clicked == Clock::time_point{}
                            ? "—"
                            : qPrintable(QString::number(Milliseconds(idle - clicked), 'f', 1)),
                        quiet ? "yes" : "no (the run was over first)");
            std::fflush(stdout);
        }
    }
    return 0;
}
