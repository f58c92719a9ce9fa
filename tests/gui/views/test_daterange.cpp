/*
 * Checks how TxDateTime turns a range type, a control name or a menu item into a start and an end,
 * including the case where the user is asked through a dialog. Ranges are half-open: the end is
 * midnight after the last included day. Tests that depend on the current day set a FixedClock
 * before the call, and tests that open the dialog set up a ModalAnswer first, because the call
 * returns only after the dialog has closed. Bounds that must stay untouched start with
 * recognisable dates, so a stray write shows.
 */
#include "ModalAnswer.h"
#include "ViewsTestUtils.h"
#include "gui/views/TDlgSelectDateTimeRange.h"
#include "gui/views/TxDateTime.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

class TestDateRange : public QObject
{
    Q_OBJECT
private slots:
    void ranges_data();
    void ranges();
    void customAndNullLeaveRangeAlone();
    void controlNames_data();
    void controlNames();
    void allDaysBounds();
    void menuItemSender();
    void otherDaysAsksTheUser();
    void otherDaysCancelled();
};

// The range type travels as int and ranges() casts it back. Most rows use 1 March 2024, where
// going back a day or a month crosses the end of a leap-year February.
void TestDateRange::ranges_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("type");
    QTest::addColumn<QDateTime>("s");
    QTest::addColumn<QDateTime>("e");
    const QDateTime mar1(QDate(2024, 3, 1), QTime(10, 30));
    QTest::newRow("today") << mar1 << int(dtToday) << Day(2024, 3, 1) << Day(2024, 3, 2);
    QTest::newRow("yesterday over month end") << mar1 << int(dtYesterday) << Day(2024, 2, 29) << Day(2024, 3, 1);
    QTest::newRow("before yesterday") << mar1 << int(dtBeforeYesterday) << Day(2024, 2, 28) << Day(2024, 2, 29);
    // Today counts as one of the ten days: 21 to 29 February are nine, 1 March is the tenth, and
    // the end is 2 March. In the next row 1 to 29 February plus 1 March make thirty.
    QTest::newRow("recent 10 days on 1 March") << mar1 << int(dtRecent10Days) << Day(2024, 2, 21) << Day(2024, 3, 2);
    QTest::newRow("recent 30 days") << mar1 << int(dtRecent30Days) << Day(2024, 2, 1) << Day(2024, 3, 2);
    QTest::newRow("this month") << mar1 << int(dtThisMonth) << Day(2024, 3, 1) << Day(2024, 4, 1);
    QTest::newRow("previous month on 1 March") << mar1 << int(dtPreMonth) << Day(2024, 2, 1) << Day(2024, 3, 1);
    // The last minute of 31 January must give December of the year before, so the step back
    // changes the year, and the day number 31 must not shift the month.
    QTest::newRow("previous month in January")
        << QDateTime(QDate(2024, 1, 31), QTime(23, 59)) << int(dtPreMonth) << Day(2023, 12, 1) << Day(2024, 1, 1);
    QTest::newRow("month 2 of a leap year") << mar1 << int(dtMonth2) << Day(2024, 2, 1) << Day(2024, 3, 1);
    QTest::newRow("month 12") << mar1 << int(dtMonth12) << Day(2024, 12, 1) << Day(2025, 1, 1);
    QTest::newRow("quarter 1") << mar1 << int(dtQuarter1) << Day(2024, 1, 1) << Day(2024, 4, 1);
    QTest::newRow("quarter 4") << mar1 << int(dtQuarter4) << Day(2024, 10, 1) << Day(2025, 1, 1);
    QTest::newRow("this year") << mar1 << int(dtThisYear) << Day(2024, 1, 1) << Day(2025, 1, 1);
    QTest::newRow("previous year") << mar1 << int(dtPreYear) << Day(2023, 1, 1) << Day(2024, 1, 1);
    QTest::newRow("year before last") << mar1 << int(dtPreYear2) << Day(2022, 1, 1) << Day(2023, 1, 1);
    // The end here is 1 January 2100, one day later than the end the control name "mnu_AllDays"
    // gives in controlNames_data(). The two are separate expectations.
    QTest::newRow("all days") << mar1 << int(dtAllDays) << Day(1899, 12, 30) << Day(2100, 1, 1);
}

void TestDateRange::ranges()
{
    QFETCH(QDateTime, now);
    QFETCH(int, type);
    // The clock has to be fixed before the range is made, since the result is worked out from the
    // current time.
    FixedClock clock(now);
    const TDateTimeRange range = TxDateTime::MakeDateTimeRange(TDateRangeType(type));
    QFETCH(QDateTime, s);
    QFETCH(QDateTime, e);
    QCOMPARE(range.S_DateTime, s);
    QCOMPARE(range.E_DateTime, e);
}

// These two types have no dates of their own. The overload that takes the bounds by reference must
// leave the caller's values as they are.
void TestDateRange::customAndNullLeaveRangeAlone()
{
    FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    for (TDateRangeType type : { dtCustom, dtNull }) {
        QDateTime s = Day(2001, 2, 3), e = Day(2001, 2, 4);
        TxDateTime::MakeDateTimeRange(type, s, e);
        QCOMPARE(s, Day(2001, 2, 3));
        QCOMPARE(e, Day(2001, 2, 4));
    }
}

// The part after the underscore selects the range, without regard to case, and "10Days" and
// "Recent10Days" mean the same. Rows with known set to false carry null dates only to fill the
// columns; controlNames() does not fetch them.
void TestDateRange::controlNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QDateTime>("s");
    QTest::addColumn<QDateTime>("e");
    QTest::newRow("today") << "mnu_Today" << true << Day(2024, 3, 1) << Day(2024, 3, 2);
    QTest::newRow("case ignored") << "MNU_TODAY" << true << Day(2024, 3, 1) << Day(2024, 3, 2);
    QTest::newRow("yesterday") << "mnu_Yesterday" << true << Day(2024, 2, 29) << Day(2024, 3, 1);
    QTest::newRow("before yesterday") << "mnu_BeforeYesterday" << true << Day(2024, 2, 28) << Day(2024, 2, 29);
    QTest::newRow("10 days") << "mnu_10Days" << true << Day(2024, 2, 21) << Day(2024, 3, 2);
    QTest::newRow("recent 10 days") << "mnu_Recent10Days" << true << Day(2024, 2, 21) << Day(2024, 3, 2);
    QTest::newRow("30 days") << "mnu_30days" << true << Day(2024, 2, 1) << Day(2024, 3, 2);
    QTest::newRow("recent 30 days") << "mnu_Recent30Days" << true << Day(2024, 2, 1) << Day(2024, 3, 2);
    QTest::newRow("this month") << "mnu_ThisMonth" << true << Day(2024, 3, 1) << Day(2024, 4, 1);
    QTest::newRow("previous month") << "mnu_PreMonth" << true << Day(2024, 2, 1) << Day(2024, 3, 1);
    QTest::newRow("this year") << "mnu_ThisYear" << true << Day(2024, 1, 1) << Day(2025, 1, 1);
    QTest::newRow("previous year") << "mnu_PreYear" << true << Day(2023, 1, 1) << Day(2024, 1, 1);
    QTest::newRow("all days") << "mnu_AllDays" << true << Day(1899, 12, 30) << Day(2099, 12, 31);
    QTest::newRow("no underscore") << "mnuToday" << false << QDateTime() << QDateTime();
    QTest::newRow("unknown") << "mnu_Tomorrow" << false << QDateTime() << QDateTime();
    QTest::newRow("empty") << "" << false << QDateTime() << QDateTime();
}

void TestDateRange::controlNames()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    // Starting values that no row expects. For an unknown name the function must return false and
    // leave both of them unchanged.
    QDateTime ss = Day(2000, 1, 1), ee = Day(2000, 1, 2);
    QCOMPARE(TxDateTime::Get_SS_EE_ByControlName(name, ss, ee), known);
    if (known) {
        QFETCH(QDateTime, s);
        QFETCH(QDateTime, e);
        QCOMPARE(ss, s);
        QCOMPARE(ee, e);
    } else {
        QCOMPARE(ss, Day(2000, 1, 1));
        QCOMPARE(ee, Day(2000, 1, 2));
    }
}

// No fixed clock is needed, as these bounds do not depend on the current day. The name starts with
// "mnuRecords" instead of "mnu", so the text before the underscore may vary.
void TestDateRange::allDaysBounds()
{
    QDateTime ss, ee;
    QVERIFY(TxDateTime::Get_SS_EE_ByControlName(QStringLiteral("mnuRecords_AllDays"), ss, ee));
    const TDateTimeRange range { ss, ee };
    QVERIFY(range.Contains(Day(2099, 12, 30)));
    // The last second of 30 December 2099 is inside, while midnight of the 31st, the end itself,
    // is outside. The start belongs to the range.
    QVERIFY(range.Contains(QDateTime(QDate(2099, 12, 30), QTime(23, 59, 59))));
    QVERIFY(!range.Contains(Day(2099, 12, 31)));
    QVERIFY(range.Contains(Day(1899, 12, 30)));
    QVERIFY(range.Contains(Day(1900, 1, 1)));
}

void TestDateRange::menuItemSender()
{
    FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    QAction item;
    item.setObjectName(QStringLiteral("mnu_PreMonth"));
    QDateTime ss, ee;
    QVERIFY(TxDateTime::Get_SS_EE_ByMenuItem(&item, ss, ee));
    QCOMPARE(ss, Day(2024, 2, 1));
    // A plain QObject with the same object name is refused, so the sender's type matters as well
    // as its name. A null sender is refused too.
    QObject notAnItem;
    notAnItem.setObjectName(QStringLiteral("mnu_PreMonth"));
    QVERIFY(!TxDateTime::Get_SS_EE_ByMenuItem(&notAnItem, ss, ee));
    QVERIFY(!TxDateTime::Get_SS_EE_ByMenuItem(nullptr, ss, ee));
}

void TestDateRange::otherDaysAsksTheUser()
{
    FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    QDateTime presetS, presetE;
    // The lambda runs while the dialog is open. It notes the preset bounds before the click,
    // because the click accepts the dialog and replaces them.
    ModalAnswer answer([&](QWidget *modal) {
        auto *dlg = qobject_cast<TDlgSelectDateTimeRange *>(modal);
        QVERIFY(dlg);
        presetS = dlg->S_DateTime();
        presetE = dlg->E_DateTime();
        dlg->findChild<QPushButton *>(QStringLiteral("btnPreMonth"))->click();
    });
    QDateTime ss, ee;
    QVERIFY(TxDateTime::Get_SS_EE_ByControlName(QStringLiteral("mnu_OtherDays"), ss, ee));
    // Proves that a dialog really appeared; without it the result could have come from a range
    // worked out without asking.
    QVERIFY(answer.Answered());
    // Preset to this year, answered with the previous month.
    QCOMPARE(presetS, Day(2024, 1, 1));
    QCOMPARE(presetE, Day(2025, 1, 1));
    QCOMPARE(ss, Day(2024, 2, 1));
    QCOMPARE(ee, Day(2024, 3, 1));
}

// Cancelling returns false, just as an unknown name does, and keeps the caller's bounds. No clock
// is fixed because no date shown in the dialog is compared.
void TestDateRange::otherDaysCancelled()
{
    ModalAnswer answer([](QWidget *modal) {
        QVERIFY(modal);
        modal->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    QDateTime ss = Day(2000, 1, 1), ee = Day(2000, 1, 2);
    QVERIFY(!TxDateTime::Get_SS_EE_ByControlName(QStringLiteral("mnu_OtherDays"), ss, ee));
    QVERIFY(answer.Answered());
    QCOMPARE(ss, Day(2000, 1, 1));
    QCOMPARE(ee, Day(2000, 1, 2));
}

QTEST_MAIN(TestDateRange)
#include "test_daterange.moc"
