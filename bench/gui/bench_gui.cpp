// Times whole runs of the main window, from the Start click to the result message with the queens
// drawn, against the solver alone, and reports the longest gap between two real runs of the event
// loop during each search. Run it offscreen: QT_QPA_PLATFORM=offscreen marvisto-bench-gui
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdio>

#include "EventPump.h"
#include "MessageBox.h"
#include "PermTables.h"
#include "RunStages.h"
#include "SolverHost.h"
#include "TextBox.h"
#include "frmForma.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double SolverAlone(int32_t n, const PermTables& tables)
{
    NullSolverHost host;
    QueenArray x(size_t(n) + 1, 0), y(size_t(n) + 1, 0);
    const auto start = Clock::now();
    RunStages(n, x, y, tables, host);
    return Milliseconds(Clock::now() - start);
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

    Clock::time_point shown;
    SetMsgBoxPresenter([&shown](const MsgBoxCall&) { shown = Clock::now(); });

    std::printf("| n | Start to message, ms | solver alone, ms | overhead, ms | longest pump gap, ms | real pump runs |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (int32_t n : {1000, 995, 500, 200, 8, 10000000, 100000000}) {
        double best = 1e300, gap = 0;
        uint64_t runs = 0;
        for (int round = 0; round < 5; ++round) {
            form.txtKolFerzej->SetText(QString::number(n));
            ResetPumpStats();
            const auto start = Clock::now();
            form.kStart->click();
            const double ms = Milliseconds(shown - start);
            if (ms < best) {
                best = ms;
                gap = double(LongestPumpGap().count()) / 1000.0;
                runs = RealPumpRuns();
            }
        }
        double alone = 1e300;
        for (int round = 0; round < 5; ++round)
            alone = std::min(alone, SolverAlone(n, form.Tables()));
        std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %llu |\n", n, best, alone, best - alone, gap,
                    static_cast<unsigned long long>(runs));
    }
    return 0;
}
