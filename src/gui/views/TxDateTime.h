#pragma once

#include "gui/views/TDateTimeRange.h"

#include <QString>
#include <QTime>

class QObject;
class QWidget;

// Date-range rules: a period (or a control's name) at the current moment (TClock::Now)
// turned into a half-open range [S, E).
class TxDateTime
{
public:
    // Date-time 0: 1899-12-30 00:00.
    static QDateTime ZeroDateTime();
    static QDateTime DayStart(const QDate &ADate);
    static QDateTime DateOf(const QDateTime &ADateTime);

    // dtCustom and dtNull leave S and E unchanged.
    static void MakeDateTimeRange(TDateRangeType ADateRangeType, QDateTime &S, QDateTime &E);
    static TDateTimeRange MakeDateTimeRange(TDateRangeType ADateRangeType);

    // What the lists show under "全部" ("_AllDays"): [date-time 0, 2099-12-31 00:00). A record
    // dated outside it would be listed under no date at all, so no record may get such a day.
    static TDateTimeRange AllDaysRange();
    static bool IsInAllDays(const QDateTime &ADateTime);
    // "1899-12-30 到 2099-12-30", the first and the last day of AllDaysRange, for messages.
    static QString AllDaysText();

    // The range named by the ending of a control's name ("mnu_Today", "btn_ThisYear", ...).
    // "_OtherDays" asks the user (false when cancelled); an unknown ending gives false.
    static bool Get_SS_EE_ByControlName(const QString &AControlName, QDateTime &SS, QDateTime &EE);
    // Uses the object name of a menu item (QAction); any other sender gives false.
    static bool Get_SS_EE_ByMenuItem(QObject *AMenuItem, QDateTime &SS, QDateTime &EE);

    // Opens the range dialog (days only) preset to S and E. On OK: S and E are the chosen
    // days (00:00, E exclusive) and ARangeName the caption of the preset used, else empty.
    static bool SelectDateRange(QDateTime &S, QDateTime &E, QString &ARangeName, QWidget *AOwner = nullptr);
    static bool SelectDateRange(QDateTime &S, QDateTime &E, QWidget *AOwner = nullptr);
    // Dates and times, with AOffsetTime's time of day added to the presets' boundaries.
    static bool SelectDateTimeRange(
        QDateTime &S, QDateTime &E, const QDateTime &AOffsetTime, QWidget *AOwner = nullptr);
};
