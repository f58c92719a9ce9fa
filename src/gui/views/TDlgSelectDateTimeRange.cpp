/*
 * Lets the user pick a time range, either with the begin and end pickers or with one click on a
 * preset or menu entry. The pickers hold the range: the setters write into them and the getters
 * compute from them. Presets and menu entries end in CloseWith, which fills the pickers, stores
 * the caption and clicks OK, so they leave the dialog by the same path as a manual choice.
 * Date-only mode changes how the pickers are read and written, so a caller should switch it before
 * setting a range.
 */
#include "gui/views/TDlgSelectDateTimeRange.h"

#include "core/util/TClock.h"
#include "gui/views/TDialogUtils.h"
#include "gui/views/TxDateTime.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>

namespace {
// Left and top edges of the button grid, in pixels within the lower panel; AddButton indexes them
// by column 0 to 5 and row 0 to 4.
constexpr int kColumns[] = { 16, 80, 144, 208, 280, 348 };
constexpr int kRows[] = { 16, 40, 64, 88, 112 };
constexpr int kDateWidth = 110;
// Dialog height less the 148 pixels of the lower panel, which gives 180; the two panels together
// fill the fixed height.
constexpr int kUpperHeight = 328 - 148;

// Adds the time as milliseconds since midnight: 01:30 adds 5,400,000. An invalid time adds
// nothing, because msecsTo then gives 0.
QDateTime addTimeOfDay(const QDateTime &ADay, const QTime &ATime)
{
    return ADay.addMSecs(QTime(0, 0).msecsTo(ATime));
}
} // namespace

TDlgSelectDateTimeRange::TDlgSelectDateTimeRange(QWidget *AParent)
    : QDialog(AParent)
{
    setObjectName(QStringLiteral("DlgSelectDateTimeRange"));
    setWindowTitle(QStringLiteral("选择起止时间范围"));
    TDialogUtils::SetFixedDialogStyle(this);
    setFixedSize(432, 328);

    auto *upper = new QWidget(this);
    upper->setObjectName(QStringLiteral("pnlTop"));
    upper->setGeometry(0, 0, 432, kUpperHeight);
    auto *lower = new QWidget(this);
    lower->setObjectName(QStringLiteral("pnlBottom"));
    lower->setGeometry(0, kUpperHeight, 432, 148);

    const auto makeDate = [upper](const char *AName, int y) {
        auto *edit = new QDateEdit(upper);
        edit->setObjectName(QLatin1String(AName));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        edit->setMinimumDate(TxDateTime::ZeroDateTime().date());
        edit->setGeometry(112, y, kDateWidth, 22);
        return edit;
    };
    const auto makeTime = [upper](const char *AName, int y) {
        auto *edit = new QTimeEdit(upper);
        edit->setObjectName(QLatin1String(AName));
        edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        edit->setGeometry(112 + kDateWidth + 8, y, 90, 22);
        return edit;
    };
    auto *lblBegin = new QLabel(QStringLiteral("开始时间："), upper);
    lblBegin->setGeometry(40, 30, 70, 22);
    dtpBeginDate = makeDate("dtpBeginDate", 30);
    dtpBeginTime = makeTime("dtpBeginTime", 30);
    auto *lblEnd = new QLabel(QStringLiteral("结束时间："), upper);
    lblEnd->setGeometry(40, 70, 70, 22);
    dtpEndDate = makeDate("dtpEndDate", 70);
    dtpEndTime = makeTime("dtpEndTime", 70);

    btnOK = new QPushButton(QStringLiteral("确定"), upper);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(232, 126, 82, 28);
    // Enter accepts the range; the grid buttons give up autoDefault in AddButton so that they do
    // not take over this role when focused.
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), upper);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(322, 126, 81, 28);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    AddPresetButton(lower, QStringLiteral("btnToday"), QStringLiteral("今天"), 0, 0, dtToday);
    AddPresetButton(lower, QStringLiteral("btnYesterday"), QStringLiteral("昨天"), 1, 0, dtYesterday);
    AddPresetButton(lower, QStringLiteral("btnRecent10Days"), QStringLiteral("最近10天"), 2, 0, dtRecent10Days);
    AddPresetButton(lower, QStringLiteral("btnRecent30Days"), QStringLiteral("最近30天"), 3, 0, dtRecent30Days);
    AddPresetButton(lower, QStringLiteral("btnThisMonth"), QStringLiteral("本月"), 4, 0, dtThisMonth);
    AddPresetButton(lower, QStringLiteral("btnThisYear"), QStringLiteral("今年"), 5, 0, dtThisYear);
    // Months 1 to 12 fill the first four columns of rows 2 to 4.
    for (int k = 1; k <= 12; ++k)
        AddPresetButton(lower, QStringLiteral("btnMonth%1").arg(k), QStringLiteral("%1月").arg(k), (k - 1) % 4,
            1 + (k - 1) / 4, TDateRangeType(dtMonth1 + k - 1));
    AddPresetButton(lower, QStringLiteral("btnPreMonth"), QStringLiteral("上月"), 4, 1, dtPreMonth);
    AddPresetButton(lower, QStringLiteral("btnPreYear"), QStringLiteral("去年"), 5, 1, dtPreYear);
    AddPresetButton(lower, QStringLiteral("btnPreYear2"), QStringLiteral("前年"), 5, 2, dtPreYear2);
    // For q = 2 the caption runs from month 3 * 2 - 2 = 4 to month 3 * 2 = 6, and the button
    // stands in column 1 of the last row. The cast relies on the four quarter values being
    // consecutive in the enum.
    for (int q = 1; q <= 4; ++q)
        AddPresetButton(lower, QStringLiteral("btnQuarter%1").arg(q),
            QStringLiteral("%1月-%2月").arg(3 * q - 2).arg(3 * q), q - 1, 4, TDateRangeType(dtQuarter1 + q - 1));
    AddPresetButton(lower, QStringLiteral("btnBeforeYesterday"), QStringLiteral("前天"), 4, 3, dtBeforeYesterday);
    lower->findChild<QPushButton *>(QStringLiteral("btnBeforeYesterday"))->hide();

    // These buttons have no TDateRangeType: three open a menu and the last sets fixed bounds, so
    // they are made with AddButton and get their own click handlers below.
    QPushButton *btnOneMonth = AddButton(lower, QStringLiteral("btnOneMonth"), QStringLiteral("某年某月"), 4, 2);
    QPushButton *btnYears = AddButton(lower, QStringLiteral("btnYears"), QStringLiteral("20xx年"), 5, 3);
    QPushButton *btnOneDay = AddButton(lower, QStringLiteral("btnOneDay"), QStringLiteral("某月某日"), 4, 4);
    QPushButton *btnAllDays = AddButton(lower, QStringLiteral("btnAllDays"), QStringLiteral("全部"), 5, 4);

    PopupMenuYear = new QMenu(this);
    PopupMenuYear->setObjectName(QStringLiteral("PopupMenuYear"));
    QAction *yearAll = PopupMenuYear->addAction(QStringLiteral("全部"));
    yearAll->setObjectName(QStringLiteral("mnuYearAll"));
    connect(yearAll, &QAction::triggered, this, [this] {
        CloseWith(
            TxDateTime::DayStart(QDate(1900, 1, 1)), TxDateTime::DayStart(QDate(2099, 1, 1)), QStringLiteral("全部"));
    });
    PopupMenuYear->addSeparator();
    QAction *yearTemplate = PopupMenuYear->addAction(QStringLiteral("年份"));
    yearTemplate->setObjectName(QStringLiteral("mnuYearTemplate"));
    yearTemplate->setVisible(false);
    PopupMenuOneMonth = new QMenu(this);
    PopupMenuOneMonth->setObjectName(QStringLiteral("PopupMenuOneMonth"));
    PopupMenuOneDay = new QMenu(this);
    PopupMenuOneDay->setObjectName(QStringLiteral("PopupMenuOneDay"));

    // The year menu is filled once by the constructor. The month and day menus are rebuilt on each
    // click, since the current time decides which of their entries can be chosen.
    connect(btnYears, &QPushButton::clicked, this, [this, btnYears] { ShowMenuBelow(PopupMenuYear, btnYears); });
    connect(btnOneMonth, &QPushButton::clicked, this, [this, btnOneMonth] {
        BuildOneMonthMenu();
        ShowMenuBelow(PopupMenuOneMonth, btnOneMonth);
    });
    connect(btnOneDay, &QPushButton::clicked, this, [this, btnOneDay] {
        BuildOneDayMenu();
        ShowMenuBelow(PopupMenuOneDay, btnOneDay);
    });
    connect(btnAllDays, &QPushButton::clicked, this, [this] {
        CloseWith(
            TxDateTime::ZeroDateTime(), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59, 999)), QStringLiteral("全部"));
    });

    // Both pickers start at the same moment, which is an empty half-open range. If the caller then
    // turns on date-only mode, the same pickers mean the whole of today, because E_DateTime adds a
    // day there.
    const QDateTime today = TxDateTime::DateOf(TClock::Now());
    Set_S_DateTime(today);
    Set_E_DateTime(today);
    // Must come after the fixed entries were added, as the years are appended below them.
    BuildYearsMenu();
    btnOK->setFocus();
}

QPushButton *TDlgSelectDateTimeRange::AddButton(
    QWidget *AParent, const QString &AName, const QString &ACaption, int ACol, int ARow)
{
    auto *button = new QPushButton(ACaption, AParent);
    button->setObjectName(AName);
    // Push buttons in a QDialog are autoDefault unless told otherwise, and a focused one would
    // then react to Enter in place of OK.
    button->setAutoDefault(false);
    button->setGeometry(kColumns[ACol], kRows[ARow], 62, 21);
    return button;
}

void TDlgSelectDateTimeRange::AddPresetButton(
    QWidget *AParent, const QString &AName, const QString &ACaption, int ACol, int ARow, TDateRangeType AType)
{
    QPushButton *button = AddButton(AParent, AName, ACaption, ACol, ARow);
    // The type and caption are captured by value, because the caption reference is no longer valid
    // when the click comes.
    connect(button, &QPushButton::clicked, this, [this, AType, ACaption] { PresetClick(AType, ACaption); });
}

// Takes the bounds for the preset, reduces them to their dates and shifts both by OffsetTime. With
// an offset of 08:00 a bound at midnight becomes 08:00 of the same day. The offset is read at the
// click, so it may be set after construction; in date-only mode the setters drop it again.
void TDlgSelectDateTimeRange::PresetClick(TDateRangeType AType, const QString &ACaption)
{
    QDateTime s, e;
    TxDateTime::MakeDateTimeRange(AType, s, e);
    CloseWith(
        addTimeOfDay(TxDateTime::DateOf(s), OffsetTime), addTimeOfDay(TxDateTime::DateOf(e), OffsetTime), ACaption);
}

void TDlgSelectDateTimeRange::CloseWith(const QDateTime &S, const QDateTime &E, const QString &ARangeName)
{
    Set_S_DateTime(S);
    Set_E_DateTime(E);
    // Has to be set before the click below: click() runs the connected accept() at once, and the
    // caller may read the name as soon as the dialog ends.
    RangeName = ARangeName;
    btnOK->click();
}

QDateTime TDlgSelectDateTimeRange::S_DateTime() const
{
    const QDateTime day = TxDateTime::DayStart(dtpBeginDate->date());
    return FIsDateOnley ? day : addTimeOfDay(day, dtpBeginTime->time());
}

void TDlgSelectDateTimeRange::Set_S_DateTime(const QDateTime &AValue)
{
    dtpBeginDate->setDate(AValue.date());
    dtpBeginTime->setTime(FIsDateOnley ? QTime(0, 0) : AValue.time());
}

// In date-only mode the picker names the last day that belongs to the range, so the exclusive end
// is the next midnight: May 31 gives June 1, 00:00.
QDateTime TDlgSelectDateTimeRange::E_DateTime() const
{
    const QDateTime day = TxDateTime::DayStart(dtpEndDate->date());
    return FIsDateOnley ? day.addDays(1) : addTimeOfDay(day, dtpEndTime->time());
}

// Mirror of E_DateTime: in date-only mode an end of June 1 is shown as May 31 and read back as
// June 1, 00:00. A time of day in the value is lost in that mode.
void TDlgSelectDateTimeRange::Set_E_DateTime(const QDateTime &AValue)
{
    dtpEndDate->setDate(FIsDateOnley ? AValue.date().addDays(-1) : AValue.date());
    dtpEndTime->setTime(FIsDateOnley ? QTime(0, 0) : AValue.time());
}

// Switches the meaning of the pickers without converting the dates they show. An end picker at May
// 31, 00:00 means that moment before the switch and June 1, 00:00 after it.
void TDlgSelectDateTimeRange::SetIsDateOnly(bool AValue)
{
    if (AValue == FIsDateOnley)
        return;
    FIsDateOnley = AValue;
    dtpBeginTime->setVisible(!AValue);
    dtpEndTime->setVisible(!AValue);
    // The date pickers grow from 110 to 220 pixels to cover the place of the hidden time pickers.
    const int width = AValue ? 2 * kDateWidth : kDateWidth;
    dtpBeginDate->resize(width, dtpBeginDate->height());
    dtpEndDate->resize(width, dtpEndDate->height());
}

// Lists the years from the current one down to 2000, with a separator below each year divisible by
// ten. A chosen year runs from its January 1 to January 1 of the next, and its caption becomes
// RangeName.
void TDlgSelectDateTimeRange::BuildYearsMenu()
{
    const int thisYear = TClock::Now().date().year();
    for (int year = thisYear; year >= 2000; --year) {
        QAction *item = PopupMenuYear->addAction(QStringLiteral("%1年").arg(year));
        item->setData(year);
        connect(item, &QAction::triggered, this, [this, year, item] {
            CloseWith(
                TxDateTime::DayStart(QDate(year, 1, 1)), TxDateTime::DayStart(QDate(year + 1, 1, 1)), item->text());
        });
        if (year % 10 == 0)
            PopupMenuYear->addSeparator();
    }
}

namespace {
// QMenu::clear() removes the actions but leaves submenus alive as child widgets. Without deleting
// them, each reopening would leave another set behind. Direct children suffice, since a deleted
// submenu takes its own children along.
void clearMenu(QMenu *AMenu)
{
    AMenu->clear();
    qDeleteAll(AMenu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
}
} // namespace

void TDlgSelectDateTimeRange::BuildOneMonthMenu()
{
    clearMenu(PopupMenuOneMonth);
    const QDateTime now = TClock::Now();
    const int thisYear = now.date().year();
    // Starts at the beginning of the decade, or one decade earlier in its first three years so
    // that the list is not too short: 2024 begins at 2020, 2022 begins at 2010.
    int firstYear = thisYear / 10 * 10;
    if (thisYear % 10 < 3)
        firstYear -= 10;
    for (int year = firstYear; year <= thisYear; ++year) {
        QMenu *yearMenu = PopupMenuOneMonth->addMenu(QStringLiteral("%1年").arg(year));
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            const QString caption = QStringLiteral("%1月").arg(month);
            QAction *item = yearMenu->addAction(caption);
            item->setData(first);
            // A month that has not begun yet stays visible but disabled, marked with "//". The
            // current month can be chosen, as its first day has already started.
            if (TxDateTime::DayStart(first) > now) {
                item->setEnabled(false);
                item->setText(QStringLiteral("//%1").arg(caption));
            }
            connect(item, &QAction::triggered, this, [this, first] {
                // Adding a month to its first day gives the exclusive end and carries December
                // over into January. The name is empty because a bare month caption would not tell
                // the year.
                CloseWith(TxDateTime::DayStart(first), TxDateTime::DayStart(first.addMonths(1)), QString());
            });
            // Separates the quarters; no line is needed after December.
            if (month % 3 == 0 && month < 12)
                yearMenu->addSeparator();
        }
    }
}

// Offers the days of the current year, with one submenu for each month up to the current one.
// Later days of the current month are listed but disabled.
void TDlgSelectDateTimeRange::BuildOneDayMenu()
{
    clearMenu(PopupMenuOneDay);
    const QDateTime now = TClock::Now();
    const QDate today = now.date();
    for (int month = 1; month <= today.month(); ++month) {
        QMenu *monthMenu = PopupMenuOneDay->addMenu(QStringLiteral("%1年%2月").arg(today.year()).arg(month));
        const int days = QDate(today.year(), month, 1).daysInMonth();
        for (int day = 1; day <= days; ++day) {
            const QDate date(today.year(), month, day);
            const QString caption = QStringLiteral("%1日").arg(day);
            QAction *item = monthMenu->addAction(caption);
            item->setData(date);
            if (TxDateTime::DayStart(date) > now) {
                item->setEnabled(false);
                item->setText(QStringLiteral("//%1").arg(caption));
            }
            connect(item, &QAction::triggered, this, [this, date] {
                CloseWith(TxDateTime::DayStart(date), TxDateTime::DayStart(date.addDays(1)), QString());
            });
            // Lines follow days 10 and 20, and day 30 just in months of 31 days, so that a submenu
            // does not end in a separator.
            if (day % 10 == 0 && day < days)
                monthMenu->addSeparator();
        }
    }
}

void TDlgSelectDateTimeRange::ShowMenuBelow(QMenu *AMenu, QPushButton *AButton)
{
    // popup() returns at once; the choice arrives later through the triggered handlers of the
    // entries.
    AMenu->popup(AButton->mapToGlobal(QPoint(0, AButton->height())));
}

void TDlgSelectDateTimeRange::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    // Centring is done on the first show alone, so a dialog that is hidden and shown again keeps
    // the place the user gave it.
    if (FPlaced)
        return;
    FPlaced = true;
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        // On a screen of 1920 x 1080 the 432 x 328 dialog is moved to 744, 376.
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    btnOK->setFocus();
}
