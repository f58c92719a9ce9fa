#pragma once

#include <QDateTime>

// Date-times as stored in the options file: days since 1899-12-30 00:00 local time, the
// fraction being the time of day (also for days before 1899-12-30).
class TxDateTimeDays
{
public:
    static double FromDateTime(const QDateTime &ADateTime);
    static QDateTime ToDateTime(double ADays);
    static double Now();
};
