#pragma once

#include <QDateTime>

// Date-times as day numbers counted from 1899-12-30 (the classic serial form, 2.0 is
// 1 January 1900), kept for callers that pass numbers where a date-time belongs.
class TDbDateTime
{
public:
    static QDateTime FromSerial(double ASerial);
    static double ToSerial(const QDateTime &ADateTime);
    // Date-time 0 (1899-12-30 00:00), the empty value of date-time members.
    static QDateTime Zero() { return FromSerial(0.0); }
};
