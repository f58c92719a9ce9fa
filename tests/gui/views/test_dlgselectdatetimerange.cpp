/*
 * Checks TDlgSelectDateTimeRange, where a user picks a start and an end by preset button, by popup
 * menu or by typing, and the TxDateTime functions that run it modally. A preset or menu choice
 * sets both bounds, accepts and closes the dialog in one step; S_DateTime(), E_DateTime() and
 * RangeName are then read from the closed dialog. FixedClock has to be set before the dialog is
 * built, since its first values and its menus depend on the current day. Ends are normally
 * exclusive, and in date-only mode the end picker shows one day less than E_DateTime() returns.
 */
#include "ModalAnswer.h"
#include "ViewsTestUtils.h"
#include "gui/views/TDlgSelectDateTimeRange.h"
#include "gui/views/TxDateTime.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

namespace {
// The day after a leap day, so that yesterday, the recent days and the previous month all reach
// back over 29 February. The time of 10:30 shows that presets drop the time of day.
const QDateTime kMar1(QDate(2024, 3, 1), QTime(10, 30));

// Separators appear as "-", so the expected lists also pin down where the groups of items end.
// Hidden items are skipped.
QStringList visibleTexts(const QMenu *AMenu)
{
    QStringList texts;
    for (QAction *item : AMenu->actions())
        if (item->isVisible())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return texts;
}

// Returns the first match or null. The text must be exact, including the "//" that a menu puts
// before days and months still to come.
QAction *itemByText(const QMenu *AMenu, const QString &AText)
{
    for (QAction *item : AMenu->actions())
        if (item->text() == AText)
            return item;
    return nullptr;
}
} // namespace

class TestDlgSelectDateTimeRange : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void presets_data();
    void presets();
    void presetsAddOffsetTime();
    void allButton();
    void cancelKeepsNothing();
    void okTakesTypedValues();
    void dateOnlyMode();
    void yearMenu();
    void yearMenuAll();
    void oneMonthMenuYears_data();
    void oneMonthMenuYears();
    void oneMonthMenuDisablesLaterMonths();
    void oneMonthItemCloses();
    void oneDayMenu();
    void selectDateRange();
    void selectDateTimeRange();

private:
    // Finds a button by object name, hidden ones included, and returns null when there is none.
    QPushButton *button(TDlgSelectDateTimeRange &ADlg, const char *AName)
    {
        return ADlg.findChild<QPushButton *>(QLatin1String(AName));
    }
};

void TestDlgSelectDateTimeRange::layout()
{
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("选择起止时间范围"));
    QCOMPARE(dlg.size(), QSize(432, 328));
    // Both ends start at today, 00:00.
    QCOMPARE(dlg.S_DateTime(), Day(2024, 3, 1));
    QCOMPARE(dlg.E_DateTime(), Day(2024, 3, 1));
    QCOMPARE(dlg.dtpBeginDate->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(dlg.dtpEndTime->displayFormat(), QStringLiteral("HH:mm:ss"));
    const QStringList rows[] = {
        { "今天", "昨天", "最近10天", "最近30天", "本月", "今年" },
        { "1月", "2月", "3月", "4月", "上月", "去年" },
        { "5月", "6月", "7月", "8月", "某年某月", "前年" },
        { "9月", "10月", "11月", "12月", "", "20xx年" },
        { "1月-3月", "4月-6月", "7月-9月", "10月-12月", "某月某日", "全部" },
    };
    // Left edges and top edges of the button grid, in the coordinates of pnlBottom. Buttons are 62
    // by 21, so the first four columns, 64 apart, leave gaps of 2 and the rows, 24 apart, gaps of
    // 3.
    const int xs[] = { 16, 80, 144, 208, 280, 348 };
    const int ys[] = { 16, 40, 64, 88, 112 };
    QWidget *lower = dlg.findChild<QWidget *>(QStringLiteral("pnlBottom"));
    QVERIFY(lower);
    // The dialog has to be on screen for the checks below, because isVisible() is false for every
    // child of a hidden window.
    dlg.show();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) {
            // Looks 5 pixels inside the expected corner, so the button is found by its place and
            // not by its name; the exact geometry is compared afterwards.
            auto *b = qobject_cast<QPushButton *>(lower->childAt(xs[c] + 5, ys[r] + 5));
            // An empty text marks a gap in the grid, at column 280 and row 88, where no button may
            // be seen.
            if (rows[r][c].isEmpty()) {
                QVERIFY(!b || !b->isVisible());
                continue;
            }
            QVERIFY2(b, qPrintable(rows[r][c]));
            QCOMPARE(b->text(), rows[r][c]);
            QCOMPARE(b->geometry(), QRect(xs[c], ys[r], 62, 21));
        }
    // This button exists but is not shown. It must still work, because presets_data() has a row
    // that clicks it.
    QPushButton *beforeYesterday = button(dlg, "btnBeforeYesterday");
    QVERIFY(beforeYesterday);
    QCOMPARE(beforeYesterday->text(), QStringLiteral("前天"));
    QVERIFY(!beforeYesterday->isVisible());
    QVERIFY(dlg.dtpBeginTime->isVisible());
}

// The row name is also the expected RangeName: presets() compares it with the current data tag.
// Renaming a row therefore changes what is tested.
void TestDlgSelectDateTimeRange::presets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("s");
    QTest::addColumn<QDateTime>("e");
    QTest::newRow("今天") << "btnToday" << Day(2024, 3, 1) << Day(2024, 3, 2);
    QTest::newRow("昨天") << "btnYesterday" << Day(2024, 2, 29) << Day(2024, 3, 1);
    QTest::newRow("前天") << "btnBeforeYesterday" << Day(2024, 2, 28) << Day(2024, 2, 29);
    // Today is included: 21 to 29 February make nine days and 1 March the tenth, with the end at 2
    // March.
    QTest::newRow("最近10天") << "btnRecent10Days" << Day(2024, 2, 21) << Day(2024, 3, 2);
    QTest::newRow("最近30天") << "btnRecent30Days" << Day(2024, 2, 1) << Day(2024, 3, 2);
    QTest::newRow("本月") << "btnThisMonth" << Day(2024, 3, 1) << Day(2024, 4, 1);
    QTest::newRow("上月") << "btnPreMonth" << Day(2024, 2, 1) << Day(2024, 3, 1);
    QTest::newRow("1月") << "btnMonth1" << Day(2024, 1, 1) << Day(2024, 2, 1);
    QTest::newRow("7月") << "btnMonth7" << Day(2024, 7, 1) << Day(2024, 8, 1);
    QTest::newRow("12月") << "btnMonth12" << Day(2024, 12, 1) << Day(2025, 1, 1);
    QTest::newRow("1月-3月") << "btnQuarter1" << Day(2024, 1, 1) << Day(2024, 4, 1);
    QTest::newRow("10月-12月") << "btnQuarter4" << Day(2024, 10, 1) << Day(2025, 1, 1);
    QTest::newRow("今年") << "btnThisYear" << Day(2024, 1, 1) << Day(2025, 1, 1);
    QTest::newRow("去年") << "btnPreYear" << Day(2023, 1, 1) << Day(2024, 1, 1);
    QTest::newRow("前年") << "btnPreYear2" << Day(2022, 1, 1) << Day(2023, 1, 1);
}

void TestDlgSelectDateTimeRange::presets()
{
    QFETCH(QString, name);
    QFETCH(QDateTime, s);
    QFETCH(QDateTime, e);
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    QPushButton *b = dlg.findChild<QPushButton *>(name);
    QVERIFY(b);
    // click() acts on an enabled button even when it is hidden, which the "前天" row relies on.
    b->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.S_DateTime(), s);
    QCOMPARE(dlg.E_DateTime(), e);
    // The tag is stored as UTF-8 bytes and has to be decoded as such, or the Chinese names would
    // not match.
    QCOMPARE(dlg.RangeName, QString::fromUtf8(QTest::currentDataTag()));
}

void TestDlgSelectDateTimeRange::presetsAddOffsetTime()
{
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    // Set before the click, since the preset adds it while filling in the bounds. Both ends move
    // by the same 8:15, so "today" is still 24 hours long.
    dlg.OffsetTime = QTime(8, 15);
    dlg.show();
    button(dlg, "btnToday")->click();
    QCOMPARE(dlg.S_DateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 15)));
    QCOMPARE(dlg.E_DateTime(), QDateTime(QDate(2024, 3, 2), QTime(8, 15)));
}

void TestDlgSelectDateTimeRange::allButton()
{
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    button(dlg, "btnAllDays")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.RangeName, QStringLiteral("全部"));
    // This range ends with the last second of 31 December 2099 instead of a following midnight.
    // The time is compared as text down to the second, so milliseconds play no part.
    QCOMPARE(dlg.S_DateTime(), Day(1899, 12, 30));
    QCOMPARE(dlg.E_DateTime().date(), QDate(2099, 12, 31));
    QCOMPARE(dlg.E_DateTime().time().toString(QStringLiteral("HH:mm:ss")), QStringLiteral("23:59:59"));
}

void TestDlgSelectDateTimeRange::cancelKeepsNothing()
{
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    // Escape has to reject the dialog and close it, with no range name left behind that a caller
    // could take for a choice.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
    QVERIFY(dlg.RangeName.isEmpty());
}

void TestDlgSelectDateTimeRange::okTakesTypedValues()
{
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    dlg.activateWindow();
    // Setting the focus inside the dialog takes effect only once its window is active, so the test
    // waits for that before typing.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Selects the first section and types all digits in one go. The editor moves on when a section
    // is full, so "20230506" fills year 2023, month 05 and day 06.
    const auto type = [](QDateTimeEdit *AEdit, const QString &AText) {
        AEdit->setFocus();
        AEdit->setSelectedSection(AEdit->sectionAt(0));
        QTest::keyClicks(AEdit, AText);
    };
    type(dlg.dtpBeginDate, QStringLiteral("20230506"));
    type(dlg.dtpBeginTime, QStringLiteral("070809"));
    // The end time is not typed and keeps its initial 00:00, which is why the end is midnight of 1
    // June. Typed values belong to no preset, so RangeName stays empty.
    type(dlg.dtpEndDate, QStringLiteral("20230601"));
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.S_DateTime(), QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9)));
    QCOMPARE(dlg.E_DateTime(), Day(2023, 6, 1));
    QVERIFY(dlg.RangeName.isEmpty());
}

void TestDlgSelectDateTimeRange::dateOnlyMode()
{
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    // Measured before the mode changes: the date pickers then become twice as wide while the time
    // pickers disappear.
    const int width = dlg.dtpBeginDate->width();
    dlg.SetIsDateOnly(true);
    dlg.show();
    QVERIFY(!dlg.dtpBeginTime->isVisible());
    QVERIFY(!dlg.dtpEndTime->isVisible());
    QCOMPARE(dlg.dtpBeginDate->width(), 2 * width);
    QCOMPARE(dlg.dtpEndDate->width(), 2 * width);
    // The end picker shows the last included day.
    dlg.Set_S_DateTime(QDateTime(QDate(2024, 2, 21), QTime(9, 0)));
    // The end of 2 March is exclusive, so the picker shows 1 March, and reading the value adds the
    // day again. The 9:00 of the start is dropped, as this mode works in whole days.
    dlg.Set_E_DateTime(Day(2024, 3, 2));
    QCOMPARE(dlg.dtpEndDate->date(), QDate(2024, 3, 1));
    QCOMPARE(dlg.S_DateTime(), Day(2024, 2, 21));
    QCOMPARE(dlg.E_DateTime(), Day(2024, 3, 2));
    // The same shift applies to presets: the previous month ends at 1 March, and the picker shows
    // 29 February.
    button(dlg, "btnPreMonth")->click();
    QCOMPARE(dlg.dtpEndDate->date(), QDate(2024, 2, 29));
    QCOMPARE(dlg.E_DateTime(), Day(2024, 3, 1));
}

void TestDlgSelectDateTimeRange::yearMenu()
{
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    QStringList expected { QStringLiteral("全部"), QStringLiteral("-") };
    // Years run backwards from the current one to 2000, with a separator after each year divisible
    // by ten: after 2020, 2010 and 2000. The list therefore ends with a separator.
    for (int year = 2024; year >= 2000; --year) {
        expected << QStringLiteral("%1年").arg(year);
        if (year % 10 == 0)
            expected << QStringLiteral("-");
    }
    // Compared before the first opening as well as after it, so the years must already be there
    // when the dialog is shown.
    QCOMPARE(visibleTexts(dlg.PopupMenuYear), expected);
    QPushButton *years = button(dlg, "btnYears");
    years->click();
    QTRY_VERIFY(dlg.PopupMenuYear->isVisible());
    // Below the button; a menu too tall for the screen is moved up by the window system.
    QCOMPARE(dlg.PopupMenuYear->x(), years->mapToGlobal(QPoint(0, 0)).x());
    // The search also returns the other popup menus and their submenus, so a count of 1 means that
    // the year menu alone is open.
    const QList<QMenu *> menus = dlg.findChildren<QMenu *>();
    QCOMPARE(std::count_if(menus.cbegin(), menus.cend(), [](QMenu *m) { return m->isVisible(); }), 1);
    // Opening it again does not add the years twice.
    QCOMPARE(visibleTexts(dlg.PopupMenuYear), expected);
    // Choosing a year acts like a preset: it runs from 1 January to 1 January of the next year,
    // and the item's text becomes RangeName.
    itemByText(dlg.PopupMenuYear, QStringLiteral("2022年"))->trigger();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.S_DateTime(), Day(2022, 1, 1));
    QCOMPARE(dlg.E_DateTime(), Day(2023, 1, 1));
    QCOMPARE(dlg.RangeName, QStringLiteral("2022年"));
}

void TestDlgSelectDateTimeRange::yearMenuAll()
{
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    button(dlg, "btnYears")->click();
    itemByText(dlg.PopupMenuYear, QStringLiteral("全部"))->trigger();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // "全部" in this menu has bounds of its own, 1900 to 2099, narrower than those of the button
    // with the same caption in allButton(). RangeName is the same for both, so it does not tell
    // them apart.
    QCOMPARE(dlg.S_DateTime(), Day(1900, 1, 1));
    QCOMPARE(dlg.E_DateTime(), Day(2099, 1, 1));
    QCOMPARE(dlg.RangeName, QStringLiteral("全部"));
}

// The list starts at the beginning of the decade, but the first years of a decade go back ten
// years more. 2022 still starts at 2010 and 2023 already at 2020, so these two rows pin the point
// where it changes.
void TestDlgSelectDateTimeRange::oneMonthMenuYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("first");
    QTest::newRow("2022") << 2022 << 2010;
    QTest::newRow("2025") << 2025 << 2020;
    QTest::newRow("2023") << 2023 << 2020;
    QTest::newRow("2020") << 2020 << 2010;
}

void TestDlgSelectDateTimeRange::oneMonthMenuYears()
{
    QFETCH(int, year);
    QFETCH(int, first);
    FixedClock clock(QDateTime(QDate(year, 6, 10), QTime(12, 0)));
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    QPushButton *b = button(dlg, "btnOneMonth");
    for (int round = 0; round < 2; ++round) { // rebuilt, not added to, on each opening
        // The popup opens with its top left corner at the button's bottom left. Hiding it at the
        // end of the round lets the next click open it anew.
        b->click();
        QTRY_VERIFY(dlg.PopupMenuOneMonth->isVisible());
        QCOMPARE(dlg.PopupMenuOneMonth->pos(), b->mapToGlobal(QPoint(0, b->height())));
        QStringList expected;
        for (int y = first; y <= year; ++y)
            expected << QStringLiteral("%1年").arg(y);
        QCOMPARE(visibleTexts(dlg.PopupMenuOneMonth), expected);
        dlg.PopupMenuOneMonth->hide();
    }
}

void TestDlgSelectDateTimeRange::oneMonthMenuDisablesLaterMonths()
{
    // One second into March: the current month can already be chosen, while April and later are
    // disabled and marked with "//".
    FixedClock clock(QDateTime(QDate(2025, 3, 1), QTime(0, 0, 1)));
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    button(dlg, "btnOneMonth")->click();
    QMenu *y2025 = itemByText(dlg.PopupMenuOneMonth, QStringLiteral("2025年"))->menu();
    QMenu *y2024 = itemByText(dlg.PopupMenuOneMonth, QStringLiteral("2024年"))->menu();
    QVERIFY(y2025 && y2024);
    // A separator stands after each group of three months, but none after December.
    QStringList expected { "1月", "2月", "3月", "-", "//4月", "//5月", "//6月", "-", "//7月", "//8月", "//9月", "-",
        "//10月", "//11月", "//12月" };
    QCOMPARE(visibleTexts(y2025), expected);
    // Separators carry no text, so the "//" rule cannot be applied to them.
    for (QAction *item : y2025->actions())
        if (!item->isSeparator())
            QCOMPARE(item->isEnabled(), !item->text().startsWith(QStringLiteral("//")));
    for (QAction *item : y2024->actions())
        QVERIFY(item->isEnabled());
    // Each month item carries the first day of its month as a QDate, here 1 December 2024.
    QCOMPARE(itemByText(y2024, QStringLiteral("12月"))->data().toDate(), QDate(2024, 12, 1));
}

void TestDlgSelectDateTimeRange::oneMonthItemCloses()
{
    FixedClock clock(kMar1);
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    button(dlg, "btnOneMonth")->click();
    QMenu *y2023 = itemByText(dlg.PopupMenuOneMonth, QStringLiteral("2023年"))->menu();
    // December checks the step over the year end: the range closes at 1 January 2024. Unlike a
    // year item, a month item leaves RangeName empty.
    itemByText(y2023, QStringLiteral("12月"))->trigger();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.S_DateTime(), Day(2023, 12, 1));
    QCOMPARE(dlg.E_DateTime(), Day(2024, 1, 1));
    QVERIFY(dlg.RangeName.isEmpty());
}

void TestDlgSelectDateTimeRange::oneDayMenu()
{
    FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(18, 0)));
    TDlgSelectDateTimeRange dlg;
    dlg.show();
    QPushButton *b = button(dlg, "btnOneDay");
    b->click();
    QTRY_VERIFY(dlg.PopupMenuOneDay->isVisible());
    QCOMPARE(dlg.PopupMenuOneDay->pos(), b->mapToGlobal(QPoint(0, b->height())));
    // The menu offers the months of the current year up to the present one, so in March there are
    // three.
    QCOMPARE(visibleTexts(dlg.PopupMenuOneDay),
        QStringList({ QStringLiteral("2024年1月"), QStringLiteral("2024年2月"), QStringLiteral("2024年3月") }));
    QMenu *feb = itemByText(dlg.PopupMenuOneDay, QStringLiteral("2024年2月"))->menu();
    QMenu *mar = itemByText(dlg.PopupMenuOneDay, QStringLiteral("2024年3月"))->menu();
    QStringList febDays = visibleTexts(feb);
    febDays.removeAll(QStringLiteral("-"));
    QCOMPARE(febDays.size(), 29);
    // Days 1 to 9 take positions 0 to 8, so position 9 is day 10, followed by a separator and day
    // 11. The separators are removed above to count February's 29 days.
    QCOMPARE(visibleTexts(feb).mid(9, 3),
        QStringList({ QStringLiteral("10日"), QStringLiteral("-"), QStringLiteral("11日") }));
    for (QAction *item : mar->actions()) {
        if (item->isSeparator())
            continue;
        // The day is read from the item's data because the text of a disabled day starts with
        // "//". Today, the 15th, can still be chosen; the 16th is the first that cannot.
        const int day = item->data().toDate().day();
        QCOMPARE(item->isEnabled(), day <= 15);
        QCOMPARE(item->text(), (day <= 15 ? QStringLiteral("%1日") : QStringLiteral("//%1日")).arg(day));
    }
    itemByText(mar, QStringLiteral("15日"))->trigger();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.S_DateTime(), Day(2024, 3, 15));
    QCOMPARE(dlg.E_DateTime(), Day(2024, 3, 16));
    QVERIFY(dlg.RangeName.isEmpty());
}

void TestDlgSelectDateTimeRange::selectDateRange()
{
    FixedClock clock(kMar1);
    bool dateOnly = false;
    QDate shownEnd;
    // Has to be in place before SelectDateRange(), which does not return until the dialog is
    // closed. The lambda copies what the dialog shows before its click ends it.
    ModalAnswer recent([&](QWidget *modal) {
        auto *dlg = qobject_cast<TDlgSelectDateTimeRange *>(modal);
        QVERIFY(dlg);
        dateOnly = dlg->IsDateOnly();
        shownEnd = dlg->dtpEndDate->date();
        dlg->findChild<QPushButton *>(QStringLiteral("btnRecent10Days"))->click();
    });
    // The caller's bounds go into the dialog: an exclusive end of 10 January appears as 9 January.
    // The 6:00 of the start does not survive, as the result is in whole days.
    QDateTime s = QDateTime(QDate(2024, 1, 5), QTime(6, 0)), e = Day(2024, 1, 10);
    QString name;
    QVERIFY(TxDateTime::SelectDateRange(s, e, name));
    QVERIFY(recent.Answered());
    QVERIFY(dateOnly);
    QCOMPARE(shownEnd, QDate(2024, 1, 9));
    QCOMPARE(s, Day(2024, 2, 21));
    QCOMPARE(e, Day(2024, 3, 2));
    QCOMPARE(name, QStringLiteral("最近10天"));

    // Typed days are whole days; cancel changes nothing.
    ModalAnswer typed([](QWidget *modal) {
        auto *dlg = qobject_cast<TDlgSelectDateTimeRange *>(modal);
        QVERIFY(dlg);
        dlg->dtpBeginDate->setDate(QDate(2023, 4, 1));
        dlg->dtpEndDate->setDate(QDate(2023, 4, 30));
        dlg->btnOK->click();
    });
    QVERIFY(TxDateTime::SelectDateRange(s, e, name));
    QVERIFY(typed.Answered());
    QCOMPARE(s, Day(2023, 4, 1));
    QCOMPARE(e, Day(2023, 5, 1));
    QVERIFY(name.isEmpty());
    // After a cancel the function returns false, and the bounds keep the April range from the call
    // before.
    ModalAnswer cancelled([](QWidget *modal) {
        QVERIFY(modal);
        modal->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    QVERIFY(!TxDateTime::SelectDateRange(s, e, name));
    QVERIFY(cancelled.Answered());
    QCOMPARE(s, Day(2023, 4, 1));
    QCOMPARE(e, Day(2023, 5, 1));
}

void TestDlgSelectDateTimeRange::selectDateTimeRange()
{
    FixedClock clock(kMar1);
    ModalAnswer answer([](QWidget *modal) {
        auto *dlg = qobject_cast<TDlgSelectDateTimeRange *>(modal);
        QVERIFY(dlg);
        QVERIFY(!dlg->IsDateOnly());
        dlg->findChild<QPushButton *>(QStringLiteral("btnToday"))->click();
    });
    QDateTime s, e;
    // The third argument supplies the time of day added to the preset, 6:30 on both ends; its
    // date, 1 January 2000, does not show in the result. The bounds passed in are null, so the
    // call works without a range to start from.
    QVERIFY(TxDateTime::SelectDateTimeRange(s, e, QDateTime(QDate(2000, 1, 1), QTime(6, 30))));
    QVERIFY(answer.Answered());
    QCOMPARE(s, QDateTime(QDate(2024, 3, 1), QTime(6, 30)));
    QCOMPARE(e, QDateTime(QDate(2024, 3, 2), QTime(6, 30)));
}

QTEST_MAIN(TestDlgSelectDateTimeRange)
#include "test_dlgselectdatetimerange.moc"
