// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Long use of the main window: hundreds of runs of random sizes with Stop, language switches,
// resizes and scrolling done inside the runs' event pumps; every placement found must be valid and
// the memory must come back to where it was. Then the window is closed in the middle of a run: the
// program must end cleanly and write its settings once.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <malloc.h>
#include <random>
#include <sys/inotify.h>
#include <unistd.h>

#include "../support/ProcessStatus.h"
#include "../support/TestFiles.h"
#include "Declare.h"
#include "EventPump.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "TextBox.h"
#include "frmForma.h"

using testfiles::StatusKiB;

namespace {
constexpr int kWarmUpRuns = 20;
constexpr int32_t kLargestN = 2000;

// Bytes the program holds from the allocator (small blocks and mapped large ones), whatever the
// allocator keeps in reserve.
qint64 HeapInUseKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
}

// KiB of the allocator's main segment (the "[heap]" mapping) that are resident.
qint64 HeapSegmentKiB()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // A file of /proc tells no size, so it is read to its end at once.
    bool inHeap = false;
    for (const QByteArray& raw : smaps.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.endsWith("[heap]"))
            inHeap = true;
        else if (inHeap && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

struct Memory {
    qint64 resident = 0;     // KiB, as the system counts it
    qint64 trimmed = 0;      // KiB, after the allocator handed back the free pages it can
    qint64 heap = 0;         // KiB held from the allocator
    qint64 outsideHeap = 0;  // KiB of `trimmed` outside the allocator's main segment
};

// glibc keeps pages of freed blocks that lie below blocks still in use, so the resident size after
// a run depends on where its large blocks happened to land. Handing back what it can before both
// measurements leaves the memory actually held to compare.
Memory Measure()
{
    Memory m;
    m.resident = StatusKiB("VmRSS:");
    malloc_trim(0);
    m.trimmed = StatusKiB("VmRSS:");
    m.heap = HeapInUseKiB();
    m.outsideHeap = m.trimmed - HeapSegmentKiB();
    return m;
}

// n queens on n rows, n columns and 2n - 1 diagonals of each direction, each used at most once,
// every queen on the board: a placement without attacks. O(n).
QString PlacementFault(int32_t n, const QueenArray& x, const QueenArray& y)
{
    if (x.size() != size_t(n) + 1 || y.size() != size_t(n) + 1)
        return QStringLiteral("arrays of %1 and %2 elements").arg(x.size()).arg(y.size());
    std::vector<char> column(size_t(n) + 1), row(size_t(n) + 1), sum(2 * size_t(n) + 1), diff(2 * size_t(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t c = x[size_t(i)], r = y[size_t(i)];
        if (c < 1 || c > n || r < 1 || r > n)
            return QStringLiteral("queen %1 off the board at (%2, %3)").arg(i).arg(c).arg(r);
        if (column[size_t(c)]++ || row[size_t(r)]++ || sum[size_t(c + r)]++ || diff[size_t(c - r + n)]++)
            return QStringLiteral("queen %1 at (%2, %3) is attacked").arg(i).arg(c).arg(r);
    }
    return {};
}

// What the script does at the real runs of the event loop during one run, counted from 1 (the
// run's first pump comes right after the empty board is drawn).
struct RunPlan {
    int stopAt = 0;  // 0: never
    int languageAt = 0;
    int16_t language = 0;
    int resizeAt = 0;
    QSize size;
    int scrollAt = 0;
    int scrollTo = 0;  // permille of each bar's range
};
}  // namespace

class TestLoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void longUse();
    void closeDuringRun();

private:
    void Type(frmForma& form, int32_t n);
    void Act(frmForma& form, const RunPlan& plan, int pump, bool& stopped);

    std::unique_ptr<QTemporaryDir> tmp_;
    QList<MsgBoxCall> messages_;
};

void TestLoad::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    QVERIFY(QDir(tmp_->path()).mkdir(QStringLiteral("img")));
    SetProgramFolderForTests(tmp_->path());
    messages_.clear();
    SetMsgBoxPresenter([this](const MsgBoxCall& call) { messages_.append(call); });
    // Real runs of the event loop far more often than the program's 15 ms, so that the scripted
    // actions land at many more points of the searches.
    SetPumpSlice(std::chrono::microseconds(200));
}

void TestLoad::cleanup()
{
    SetPumpSlice(std::chrono::milliseconds(15));
    SetMsgBoxPresenter({});
    SetProgramFolderForTests(QString());
    tmp_.reset();
}

void TestLoad::Act(frmForma& form, const RunPlan& plan, int pump, bool& stopped)
{
    if (pump == plan.languageAt)
        form.mLangRuEn[plan.language]->trigger();
    if (pump == plan.resizeAt)
        form.resize(plan.size);
    if (pump == plan.scrollAt) {
        for (ScrollBar* bar : {form.board.HScroll1, form.board.VScroll1}) {
            if (bar->isVisible())
                bar->SetValue(int16_t(bar->Min() + (bar->Max() - bar->Min()) * plan.scrollTo / 1000));
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        }
    }
    if (pump == plan.stopAt && form.kStop->isEnabled()) {
        QTest::mouseClick(form.kStop, Qt::LeftButton);
        stopped = true;
    }
}

void TestLoad::longUse()
{
    // MARVISTO_LOAD_RUNS sets another number of runs (for a longer soak, or a shorter one).
    const int asked = qEnvironmentVariableIntValue("MARVISTO_LOAD_RUNS");
    const int runs = asked > kWarmUpRuns ? asked : 500;
    frmForma form;
    form.mLangRuEn_Click(0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    std::mt19937 rng(20261219);
    auto pick = [&rng](int lowest, int highest) { return std::uniform_int_distribution<int>(lowest, highest)(rng); };

    int found = 0, stopped = 0, stopsTooLate = 0, pumps = 0;
    Memory baseline;
    for (int run = 0; run < runs; ++run) {
        // The run that ends the warm-up and the last run have the same size, so that the board
        // and the arrays they leave are the same when the memory is compared.
        const int32_t n = (run == kWarmUpRuns - 1 || run == runs - 1) ? 1000 : pick(6, kLargestN);
        RunPlan plan;
        // Most runs end after a few pumps; the block searches pump hundreds of times.
        if (pick(1, 100) <= 25)
            plan.stopAt = pick(1, 3) == 1 ? 1 : pick(2, 300);
        if (pick(1, 100) <= 40) {
            plan.languageAt = pick(1, 40);
            plan.language = int16_t(pick(0, 1));
        }
        if (pick(1, 100) <= 30) {
            plan.resizeAt = pick(1, 40);
            plan.size = QSize(pick(200, 1400), pick(150, 900));
        }
        if (pick(1, 100) <= 50) {
            plan.scrollAt = pick(1, 40);
            plan.scrollTo = pick(0, 1000);
        }
        if (run == kWarmUpRuns - 1 || run == runs - 1) {
            // The window's size decides the size of its backing store too.
            plan = RunPlan{};
            form.resize(900, 700);
        }

        Type(form, n);
        QVERIFY(form.kStart->isEnabled());
        int pump = 0;
        bool stopClicked = false;
        QTimer ticks;
        ticks.setInterval(0);
        connect(&ticks, &QTimer::timeout, this, [&] { Act(form, plan, ++pump, stopClicked); });
        ticks.start();
        const qsizetype before = messages_.size();
        QTest::mouseClick(form.kStart, Qt::LeftButton);
        ticks.stop();
        pumps += pump;

        // Back to idle, whichever way the run ended.
        QVERIFY(!form.Running());
        QVERIFY(form.kStart->isEnabled());
        QVERIFY(!form.kStop->isEnabled());
        QVERIFY(form.txtKolFerzej->isEnabled());
        QVERIFY(form.mMenu->isEnabled());

        const QString where = QStringLiteral("run %1, n = %2").arg(run).arg(n);
        if (messages_.size() == before) {
            // No message: only a stop ends a run that way.
            QVERIFY2(stopClicked, qPrintable(where + QStringLiteral(": ended without a message or a stop")));
            QVERIFY2(!form.mMenuSaveInfo->isEnabled() && !form.mMenuSavePic->isEnabled(), qPrintable(where));
            ++stopped;
            continue;
        }
        QCOMPARE(messages_.size(), before + 1);
        const MsgBoxCall& message = messages_.last();
        const QString foundText =
            LangIndex == 0 ? QStringLiteral("Решение найдено.") : QStringLiteral("A solution is found.");
        QVERIFY2(message.text == foundText, qPrintable(where + QStringLiteral(": ") + message.text));
        QCOMPARE(message.title, form.windowTitle());
        QCOMPARE(KolFerzej, n);
        const QString fault = PlacementFault(n, FerzX, FerzY);
        QVERIFY2(fault.isEmpty(), qPrintable(where + QStringLiteral(": ") + fault));
        QVERIFY(form.mMenuSaveInfo->isEnabled());
        QCOMPARE(form.mMenuSavePic->isEnabled(), n <= 1000);
        ++found;
        stopsTooLate += stopClicked ? 1 : 0;

        if (run == kWarmUpRuns - 1)
            baseline = Measure();
    }
    const Memory final = Measure();
    qInfo("runs %d: found %d (%d of them with a stop that came too late), stopped %d; %d pumps ran the script", runs,
          found, stopsTooLate, stopped, pumps);
    qInfo("after the warm-up: resident %lld KiB (%lld KiB once the allocator has handed back its free pages), "
          "heap in use %lld KiB",
          baseline.resident, baseline.trimmed, baseline.heap);
    qInfo("at the end:        resident %lld KiB (%lld KiB once the allocator has handed back its free pages), "
          "heap in use %lld KiB; peak resident %lld KiB",
          final.resident, final.trimmed, final.heap, StatusKiB("VmHWM:"));
    qInfo("resident outside the heap: %lld KiB after the warm-up, %lld KiB at the end", baseline.outsideHeap,
          final.outsideHeap);
    QVERIFY(found > runs / 2);
    QVERIFY(stopped > 0);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator keeps freed memory in quarantine: memory is compared in normal builds only");
#endif
    QVERIFY(baseline.resident > 0 && final.resident > 0);
    // A leak of one board picture or one pair of arrays per run would show as megabytes: in the
    // blocks held from the allocator, or in what is resident besides its main segment (mapped
    // blocks, thread stacks, the system's own mappings). The main segment's resident pages are
    // left out of the second figure: after hundreds of runs of different sizes the small blocks
    // still in use lie scattered over more pages, by a few megabytes that differ from run to run.
    QVERIFY2(final.heap <= baseline.heap + 2 * 1024,
             qPrintable(QStringLiteral("heap in use grew from %1 KiB to %2 KiB").arg(baseline.heap).arg(final.heap)));
    QVERIFY2(final.outsideHeap <= baseline.outsideHeap + 8 * 1024,
             qPrintable(QStringLiteral("resident memory outside the heap grew from %1 KiB to %2 KiB")
                            .arg(baseline.outsideHeap)
                            .arg(final.outsideHeap)));
}

void TestLoad::Type(frmForma& form, int32_t n)
{
    // As a user would: select the count and type the new one over it.
    form.txtKolFerzej->selectAll();
    QTest::keyClicks(form.txtKolFerzej, QString::number(n));
    QCOMPARE(form.txtKolFerzej->text(), QString::number(n));
}

void TestLoad::closeDuringRun()
{
    // As the program does: the window deletes itself once closed, and the last window closing
    // ends the event loop.
    const QString settings = tmp_->filePath(QStringLiteral("img/Options.ini"));
    QPointer<frmForma> form = new frmForma;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->mLangRuEn_Click(0);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);

    // Every write of the settings file is counted by the kernel's file notifications: each one
    // puts a whole new file in its place.
    const int notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(notify >= 0);
    QVERIFY(inotify_add_watch(notify, QFile::encodeName(tmp_->filePath(QStringLiteral("img"))).constData(),
                              IN_MOVED_TO) >= 0);

    // 995 takes the block search through both passes: a long run with many pumps.
    Type(*form, 995);
    int pump = 0;
    bool closed = false;
    QTimer ticks;
    ticks.setInterval(0);
    connect(&ticks, &QTimer::timeout, this, [&] {
        if (!form || !form->Running())
            return;
        ++pump;
        if (pump == 2)
            form->mLangRuEn[1]->trigger();
        if (pump == 4 && form) {
            QVERIFY(form->Running());
            closed = form->close();
        }
    });
    ticks.start();
    bool timedOut = false;
    QTimer::singleShot(0, form, [&] { QTest::mouseClick(form->kStart, Qt::LeftButton); });
    QTimer::singleShot(30000, qApp, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    ticks.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY2(!timedOut, "the program did not end");
    QVERIFY(pump >= 4);
    QVERIFY(!closed);        // the close during the run is put off until the run has unwound
    QVERIFY(form.isNull());  // the window is gone
    QCOMPARE(lastWindowClosed.count(), 1);
    QVERIFY(messages_.isEmpty());

    QCOMPARE(testfiles::ReadAll(settings), testfiles::kEnglishFile);
    int writes = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(notify, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            if (event->len > 0 && QByteArray(event->name) == "Options.ini")
                ++writes;
            p += sizeof(inotify_event) + event->len;
        }
    ::close(notify);
    QCOMPARE(writes, 1);
}

QTEST_MAIN(TestLoad)
#include "tst_load.moc"
