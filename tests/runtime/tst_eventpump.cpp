// The event pump: DoEvents runs the event loop only once a slice has passed, at any pace of
// calls; DoEventsNow always does; the statistics follow the real runs.
#include "EventPump.h"

#include <QTimer>
#include <QtTest>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

void Spin(std::chrono::nanoseconds d)
{
    const auto end = Clock::now() + d;
    while (Clock::now() < end) {
    }
}

// Calls DoEvents for `total`, with `work` of busy work between two calls.
void PumpFor(std::chrono::nanoseconds total, std::chrono::nanoseconds work)
{
    const auto end = Clock::now() + total;
    while (Clock::now() < end) {
        if (work > 0ns) {
            Spin(work);
        }
        DoEvents();
    }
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
    if (Clock::now() - start < 150ms) {   // a stalled machine proves nothing either way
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
    const auto start = Clock::now();
    PumpFor(150ms, std::chrono::nanoseconds(workNs));
    const auto elapsed = Clock::now() - start;
    const auto slices = uint64_t(elapsed / 15ms);
    QVERIFY2(RealPumpRuns() <= slices + 1, qPrintable(QString::number(RealPumpRuns())));
    QVERIFY2(RealPumpRuns() * 2 >= slices, qPrintable(QString::number(RealPumpRuns())));
    QVERIFY2(LongestPumpGap() < 45ms, qPrintable(QString::number(LongestPumpGap().count())));
}

void TestEventPump::aSlowerCallerIsStillServedInTime()
{
    // A fast loop lets the pump read the clock rarely; when the calls then come a thousand
    // times slower, the pump must notice within about one slice, not hundreds of calls later.
    // The first slow stretch may overshoot once, by at most 64 calls; after it the pump keeps up.
    PumpFor(40ms, 0ns);
    // Change the pace right after a clock read, where the pump looks away for the longest stretch.
    for (uint32_t before = pump_detail::countdown;; before = pump_detail::countdown) {
        DoEvents();
        if (pump_detail::countdown > before)
            break;
    }
    ResetPumpStats();
    PumpFor(150ms, 500us);
    QVERIFY(RealPumpRuns() >= 3);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("instrumented code is too slow for a bound on wall-clock time");
#endif
    // The window must answer within 50 ms during the longest search.
    QVERIFY2(LongestPumpGap() < 50ms, qPrintable(QString::number(LongestPumpGap().count())));
}

void TestEventPump::deferredDeletesFromInsideThePumpAreDone()
{
    QPointer<QObject> released;
    QTimer::singleShot(0, this, [&] {
        released = new QObject;
        released->deleteLater();
    });
    DoEventsNow();   // the timer runs and releases the object
    DoEventsNow();   // the release is carried out
    QVERIFY(released.isNull());
}

QTEST_MAIN(TestEventPump)
#include "tst_eventpump.moc"
