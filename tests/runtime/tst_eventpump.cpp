// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The event pump: DoEvents runs the event loop only once a slice has passed, at any pace of
// calls; DoEventsIfDue at its first call after the slice; DoEventsNow always does; the statistics
// follow the real runs.
#include "EventPump.h"

#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <ctime>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

void Spin(std::chrono::nanoseconds d)
{
    const auto end = Clock::now() + d;
    while (Clock::now() < end) {
    }
}

// The processor time this thread has had. A loop bounded by it runs at least that long on the
// wall clock too, however long the machine keeps the thread waiting in between.
std::chrono::nanoseconds ThreadTime()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// Calls DoEvents for `total` of this thread's own time, with `work` of busy work between two
// calls. Returns the most calls that passed between two real runs of the event loop (or before
// the first one).
uint64_t PumpFor(std::chrono::nanoseconds total, std::chrono::nanoseconds work)
{
    const auto end = ThreadTime() + total;
    uint64_t runs = RealPumpRuns();
    uint64_t calls = 0;
    uint64_t most = 0;
    while (ThreadTime() < end) {
        if (work > 0ns) {
            Spin(work);
        }
        DoEvents();
        ++calls;
        if (RealPumpRuns() != runs) {
            runs = RealPumpRuns();
            most = std::max(most, calls);
            calls = 0;
        }
    }
    return std::max(most, calls);
}

// The most calls of at least `work` each that may pass between two real runs: those that fill a
// slice, plus the widest stride the pump may be looking away for. A busy machine only makes the
// calls longer, so fewer of them pass; the bound holds at any load.
uint64_t MostCallsPerRun(std::chrono::nanoseconds work)
{
    return uint64_t(PumpSlice() / work) + pump_detail::kMaxStride + 1;
}
}  // namespace

class TestEventPump : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eventsWaitForTheSlice();
    void doEventsNowAlwaysRuns();
    void runsAboutOncePerSlice_data();
    void runsAboutOncePerSlice();
    void aSlowerCallerIsStillServedInTime();
    void aSeldomCallerIsServedAtOnce();
    void deferredDeletesFromInsideThePumpAreDone();
};

void TestEventPump::init()
{
    SetPumpSlice(15ms);
    DoEventsNow();
    ResetPumpStats();
}

void TestEventPump::cleanup()
{
    SetPumpSlice(15ms);
}

void TestEventPump::eventsWaitForTheSlice()
{
    SetPumpSlice(200ms);
    ResetPumpStats();
    bool ran = false;
    QTimer::singleShot(0, this, [&] { ran = true; });
    const auto start = Clock::now();
    for (int i = 0; i < 100000; ++i) {
        DoEvents();
    }
    if (Clock::now() - start < 150ms) {  // a stalled machine proves nothing either way
        QVERIFY(!ran);
        QCOMPARE(RealPumpRuns(), uint64_t(0));
    }
    PumpFor(250ms, 0ns);
    QVERIFY(ran);
    QVERIFY(RealPumpRuns() >= 1);
}

void TestEventPump::doEventsNowAlwaysRuns()
{
    SetPumpSlice(10s);
    int ran = 0;
    QTimer::singleShot(0, this, [&] { ++ran; });
    DoEventsNow();
    QCOMPARE(ran, 1);
    QCOMPARE(RealPumpRuns(), uint64_t(1));
    ResetPumpStats();
    QCOMPARE(RealPumpRuns(), uint64_t(0));
    QCOMPARE(LongestPumpGap(), 0us);
}

void TestEventPump::runsAboutOncePerSlice_data()
{
    QTest::addColumn<int>("workNs");
    QTest::newRow("tight loop") << 0;
    QTest::newRow("1 us per call") << 1000;
    QTest::newRow("300 us per call") << 300000;
}

void TestEventPump::runsAboutOncePerSlice()
{
    QFETCH(int, workNs);
    const std::chrono::nanoseconds work(workNs);
    const auto start = Clock::now();
    const uint64_t mostCalls = PumpFor(150ms, work);
    const auto elapsed = Clock::now() - start;
    const auto slices = uint64_t(elapsed / 15ms);
    QVERIFY2(RealPumpRuns() >= 1 && RealPumpRuns() <= slices + 1, qPrintable(QString::number(RealPumpRuns())));
    if (work > 0ns) {
        QVERIFY2(mostCalls <= MostCallsPerRun(work), qPrintable(QString::number(mostCalls)));
    }
}

void TestEventPump::aSlowerCallerIsStillServedInTime()
{
    // A fast loop lets the pump read the clock rarely; when the calls then come a thousand
    // times slower, the pump must notice within about one slice, not hundreds of calls later.
    // The first slow stretch may overshoot once, by at most the widest stride; after it the pump
    // keeps up.
    PumpFor(40ms, 0ns);
    // Change the pace right after a clock read, where the pump looks away for the longest stretch.
    for (uint32_t before = pump_detail::countdown;; before = pump_detail::countdown) {
        DoEvents();
        if (pump_detail::countdown > before)
            break;
    }
    ResetPumpStats();
    const uint64_t mostCalls = PumpFor(150ms, 500us);
    QVERIFY(RealPumpRuns() >= 1);
    // At 500 us a call that is 95 calls at most: the window answers within about 50 ms of the
    // caller's own work, however busy the machine is.
    QVERIFY2(mostCalls <= MostCallsPerRun(500us), qPrintable(QString::number(mostCalls)));
}

// A caller that comes seldom is served at its first call once the slice has passed, whatever
// stride fast callers left behind.
void TestEventPump::aSeldomCallerIsServedAtOnce()
{
    PumpFor(20ms, 0ns);  // fast calls: the widest stride
    SetPumpSlice(5ms);
    DoEventsNow();
    ResetPumpStats();
    const auto start = Clock::now();
    DoEventsIfDue();
    if (Clock::now() - start < 4ms)  // a stalled machine proves nothing either way
        QCOMPARE(RealPumpRuns(), uint64_t(0));
    Spin(6ms);
    DoEventsIfDue();
    QCOMPARE(RealPumpRuns(), uint64_t(1));
}

void TestEventPump::deferredDeletesFromInsideThePumpAreDone()
{
    QPointer<QObject> released;
    QTimer::singleShot(0, this, [&] {
        released = new QObject;
        released->deleteLater();
    });
    DoEventsNow();  // the timer runs and releases the object
    DoEventsNow();  // the release is carried out
    QVERIFY(released.isNull());
}

QTEST_MAIN(TestEventPump)
#include "tst_eventpump.moc"
