#pragma once

#include <QDateTime>

// Periods the lists are filtered by; the order is fixed (stored and compared as numbers).
enum TDateRangeType : int {
    dtToday,
    dtYesterday,
    dtBeforeYesterday,
    dtRecent10Days,
    dtRecent30Days,
    dtThisMonth,
    dtPreMonth,
    dtMonth1,
    dtMonth2,
    dtMonth3,
    dtMonth4,
    dtMonth5,
    dtMonth6,
    dtMonth7,
    dtMonth8,
    dtMonth9,
    dtMonth10,
    dtMonth11,
    dtMonth12,
    dtQuarter1,
    dtQuarter2,
    dtQuarter3,
    dtQuarter4,
    dtThisYear,
    dtPreYear,
    dtPreYear2,
    dtCustom,
    dtAllDays,
    dtNull,
};

// A half-open range: S_DateTime <= t < E_DateTime.
struct TDateTimeRange
{
    QDateTime S_DateTime;
    QDateTime E_DateTime;

    bool Contains(const QDateTime &t) const { return S_DateTime <= t && t < E_DateTime; }
};
