#pragma once

#include <QDateTime>
#include <functional>

// "Now" for date rules (today, this month, this year). Tests fix it to a chosen day.
class TClock
{
public:
    static QDateTime Now();
    // An empty function restores the system clock.
    static void SetNowFunction(std::function<QDateTime()> ANow);
};
