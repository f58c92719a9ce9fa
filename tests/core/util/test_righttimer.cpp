// The whole-minute timer: once per qualifying minute, soon after it begins.
#include "TimerTicks.h"
#include "core/util/TClock.h"
#include "core/util/TRightTimer.h"

#include <QSignalSpy>
#include <QtTest>

class TestRightTimer : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TClock::SetNowFunction({}); }
    void firesOncePerWholeHour();
    void intervalMinutes_data();
    void intervalMinutes();
    void disabledNeverFires();
};

void TestRightTimer::firesOncePerWholeHour()
{
    QDateTime now(QDate(2024, 3, 1), QTime(11, 59, 59, 800));
    TClock::SetNowFunction([&now] { return now; });
    TRightTimer timer;
    QSignalSpy spy(&timer, &TRightTimer::OnRightTimer);
    // Each wait is for the timer's polls of the clock as it is set, not for a time.
    TimerTicks polls(timer.findChild<QTimer *>());
    timer.SetEnabled(true);
    QVERIFY(polls.Wait());
    QCOMPARE(spy.count(), 0);
    now = QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0, 50));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 400);
    QCOMPARE(spy.at(0).at(0).value<QObject *>(), &timer);
    QCOMPARE(spy.at(0).at(1).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    now = QDateTime(QDate(2024, 3, 1), QTime(12, 0, 59, 900));
    QVERIFY(polls.Wait(2));
    QCOMPARE(spy.count(), 1);
    now = QDateTime(QDate(2024, 3, 1), QTime(12, 1, 0, 10));
    QVERIFY(polls.Wait());
    QCOMPARE(spy.count(), 1);
    // The same hour of the next day is a new minute.
    now = QDateTime(QDate(2024, 3, 2), QTime(12, 0, 0, 10));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 400);
}

void TestRightTimer::intervalMinutes_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("fires");
    QTest::newRow("60 at 09:00") << 60 << QTime(9, 0, 1) << true;
    QTest::newRow("60 at 00:00") << 60 << QTime(0, 0, 0) << true;
    QTest::newRow("60 at 09:30") << 60 << QTime(9, 30) << false;
    QTest::newRow("15 at 09:45") << 15 << QTime(9, 45) << true;
    QTest::newRow("15 at 09:46") << 15 << QTime(9, 46) << false;
    QTest::newRow("0 never") << 0 << QTime(0, 0) << false;
}

void TestRightTimer::intervalMinutes()
{
    QFETCH(int, interval);
    QFETCH(QTime, time);
    QFETCH(bool, fires);
    TClock::SetNowFunction([time] { return QDateTime(QDate(2024, 3, 1), time); });
    TRightTimer timer;
    timer.SetIntervalMinutes(interval);
    QSignalSpy spy(&timer, &TRightTimer::OnRightTimer);
    timer.Tick();
    timer.Tick();
    QCOMPARE(spy.count(), fires ? 1 : 0);
}

void TestRightTimer::disabledNeverFires()
{
    TClock::SetNowFunction([] { return QDateTime(QDate(2024, 3, 1), QTime(8, 0)); });
    TRightTimer timer;
    QVERIFY(!timer.Enabled());
    QSignalSpy spy(&timer, &TRightTimer::OnRightTimer);
    // A stopped timer has no poll to wait for: one poll period passes instead.
    QTest::qWait(400);
    QCOMPARE(spy.count(), 0);
    timer.SetEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 400);
}

QTEST_GUILESS_MAIN(TestRightTimer)
#include "test_righttimer.moc"
