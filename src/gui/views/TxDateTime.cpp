/*
 * Turns range types, control names and dialog choices into pairs of start and end times. The name
 * lookups map an ending to a type and hand it to MakeDateTimeRange, which counts from the date of
 * TClock::Now; the selection methods share runDialog. Ranges counted from today's date start at
 * midnight and end at the midnight after their last day, so the end is exclusive. Where a method
 * returns false, the caller's two values are unchanged.
 */
#include "gui/views/TxDateTime.h"

#include "core/db/TDbDateTime.h"
#include "core/util/TClock.h"
#include "gui/views/TDlgSelectDateTimeRange.h"

#include <QAction>
#include <QApplication>

QDateTime TxDateTime::ZeroDateTime()
{
    return TDbDateTime::Zero();
}

QDateTime TxDateTime::DayStart(const QDate &ADate)
{
    return QDateTime(ADate, QTime(0, 0));
}

QDateTime TxDateTime::DateOf(const QDateTime &ADateTime)
{
    return DayStart(ADateTime.date());
}

void TxDateTime::MakeDateTimeRange(TDateRangeType ADateRangeType, QDateTime &S, QDateTime &E)
{
    const QDate today = TClock::Now().date();
    // Month arithmetic starts from the first of a month, so addMonths never has to shorten a day
    // such as the 31st.
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDate thisYear(today.year(), 1, 1);
    QDate s, e;
    switch (ADateRangeType) {
    case dtToday:
        s = today;
        e = today.addDays(1);
        break;
    case dtYesterday:
        s = today.addDays(-1);
        e = today;
        break;
    case dtBeforeYesterday:
        s = today.addDays(-2);
        e = today.addDays(-1);
        break;
    case dtRecent10Days:
        // Today is one of the ten days: on 15 March the range runs from 6 March to 16 March,
        // exclusive.
        s = today.addDays(-9);
        e = today.addDays(1);
        break;
    case dtRecent30Days:
        // Likewise 29 days back plus today make thirty.
        s = today.addDays(-29);
        e = today.addDays(1);
        break;
    case dtThisMonth:
        s = thisMonth;
        e = thisMonth.addMonths(1);
        break;
    case dtPreMonth:
        // In January this reaches 1 December of the year before.
        s = thisMonth.addMonths(-1);
        e = thisMonth;
        break;
    case dtMonth1:
    case dtMonth2:
    case dtMonth3:
    case dtMonth4:
    case dtMonth5:
    case dtMonth6:
    case dtMonth7:
    case dtMonth8:
    case dtMonth9:
    case dtMonth10:
    case dtMonth11:
    case dtMonth12:
        // Needs the month types to be consecutive in the enum: dtMonth3 is 2 past dtMonth1, which
        // gives 1 March to 1 April. dtMonth12 ends on 1 January of the next year.
        s = thisYear.addMonths(ADateRangeType - dtMonth1);
        e = s.addMonths(1);
        break;
    case dtQuarter1:
    case dtQuarter2:
    case dtQuarter3:
    case dtQuarter4:
        // dtQuarter2 gives 3 * 1 months, so 1 April to 1 July; these types must be consecutive
        // too.
        s = thisYear.addMonths(3 * (ADateRangeType - dtQuarter1));
        e = s.addMonths(3);
        break;
    case dtThisYear:
        s = thisYear;
        e = thisYear.addMonths(12);
        break;
    case dtPreYear:
        s = thisYear.addMonths(-12);
        e = thisYear;
        break;
    case dtPreYear2:
        s = thisYear.addMonths(-24);
        e = thisYear.addMonths(-12);
        break;
    case dtAllDays:
        s = ZeroDateTime().date();
        e = QDate(2100, 1, 1);
        break;
    case dtCustom:
    case dtNull:
        // These two types have no computed range, so S and E keep what the caller put in them.
        return;
    }
    S = DayStart(s);
    E = DayStart(e);
}

TDateTimeRange TxDateTime::MakeDateTimeRange(TDateRangeType ADateRangeType)
{
    TDateTimeRange range;
    MakeDateTimeRange(ADateRangeType, range.S_DateTime, range.E_DateTime);
    return range;
}

TDateTimeRange TxDateTime::AllDaysRange()
{
    return TDateTimeRange { ZeroDateTime(), DayStart(QDate(2099, 12, 31)) };
}

bool TxDateTime::IsInAllDays(const QDateTime &ADateTime)
{
    // An invalid time is turned away before any comparison.
    return ADateTime.isValid() && AllDaysRange().Contains(ADateTime);
}

QString TxDateTime::AllDaysText()
{
    const TDateTimeRange range = AllDaysRange();
    const QString format = QStringLiteral("yyyy-MM-dd");
    return QStringLiteral("%1 到 %2")
        .arg(range.S_DateTime.toString(format), range.E_DateTime.addDays(-1).toString(format));
}

bool TxDateTime::Get_SS_EE_ByControlName(const QString &AControlName, QDateTime &SS, QDateTime &EE)
{
    const auto endsWith = [&AControlName](const char *AEnding) {
        return AControlName.endsWith(QLatin1String(AEnding), Qt::CaseInsensitive);
    };
    TDateRangeType type;
    // Each ending includes its underscore, so "_Recent10Days" does not match "_10Days" and is
    // listed beside it. Case is ignored.
    if (endsWith("_Today"))
        type = dtToday;
    else if (endsWith("_Yesterday"))
        type = dtYesterday;
    else if (endsWith("_BeforeYesterday"))
        type = dtBeforeYesterday;
    else if (endsWith("_10Days") || endsWith("_Recent10Days"))
        type = dtRecent10Days;
    else if (endsWith("_30Days") || endsWith("_Recent30Days"))
        type = dtRecent30Days;
    else if (endsWith("_ThisMonth"))
        type = dtThisMonth;
    else if (endsWith("_PreMonth"))
        type = dtPreMonth;
    else if (endsWith("_ThisYear"))
        type = dtThisYear;
    else if (endsWith("_PreYear"))
        type = dtPreYear;
    else if (endsWith("_AllDays")) {
        const TDateTimeRange range = AllDaysRange();
        SS = range.S_DateTime;
        EE = range.E_DateTime;
        return true;
    } else if (endsWith("_OtherDays")) {
        // The dialog works on local values that begin as the current year; SS and EE are written
        // only after it is accepted.
        QDateTime s, e;
        MakeDateTimeRange(dtThisYear, s, e);
        if (!SelectDateRange(s, e))
            return false;
        SS = s;
        EE = e;
        return true;
    } else
        return false;
    MakeDateTimeRange(type, SS, EE);
    return true;
}

bool TxDateTime::Get_SS_EE_ByMenuItem(QObject *AMenuItem, QDateTime &SS, QDateTime &EE)
{
    auto *item = qobject_cast<QAction *>(AMenuItem);
    // A null object, or one that is not a QAction, ends here.
    if (!item)
        return false;
    return Get_SS_EE_ByControlName(item->objectName(), SS, EE);
}

namespace {
// Fills the dialog from S and E but does not write to them. The callers read the result from the
// dialog after acceptance, which is why a cancel changes nothing.
bool runDialog(TDlgSelectDateTimeRange &dlg, QDateTime &S, QDateTime &E)
{
    dlg.Set_S_DateTime(S);
    dlg.Set_E_DateTime(E);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return true;
}
} // namespace

bool TxDateTime::SelectDateRange(QDateTime &S, QDateTime &E, QString &ARangeName, QWidget *AOwner)
{
    TDlgSelectDateTimeRange dlg(AOwner ? AOwner : QApplication::activeWindow());
    dlg.SetIsDateOnly(true);
    if (!runDialog(dlg, S, E))
        return false;
    // The time of day is dropped, so E becomes the midnight that begins the chosen end date.
    S = DateOf(dlg.S_DateTime());
    E = DateOf(dlg.E_DateTime());
    ARangeName = dlg.RangeName;
    return true;
}

bool TxDateTime::SelectDateRange(QDateTime &S, QDateTime &E, QWidget *AOwner)
{
    // For callers that do not need the range's name, which is discarded.
    QString name;
    return SelectDateRange(S, E, name, AOwner);
}

bool TxDateTime::SelectDateTimeRange(QDateTime &S, QDateTime &E, const QDateTime &AOffsetTime, QWidget *AOwner)
{
    TDlgSelectDateTimeRange dlg(AOwner ? AOwner : QApplication::activeWindow());
    // Only the time of day is taken from AOffsetTime; its date plays no part.
    dlg.OffsetTime = AOffsetTime.time();
    if (!runDialog(dlg, S, E))
        return false;
    // Unlike SelectDateRange, this keeps the time of day.
    S = dlg.S_DateTime();
    E = dlg.E_DateTime();
    return true;
}
