/*
 * Lets a test pin the program's clock to a chosen time and write a day as its midnight.
 */
#pragma once

#include "core/util/TClock.h"

// Fixes TClock::Now while it lives.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &ANow) { Set(ANow); }
    ~FixedClock() { TClock::SetNowFunction({}); }
    void Set(const QDateTime &ANow)
    {
        TClock::SetNowFunction([ANow] { return ANow; });
    }
};

inline QDateTime Day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}
