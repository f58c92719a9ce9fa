#pragma once

#include <QDateTime>
#include <functional>

// The program's wall clock: date rules (today, this year), the status bar clock, the
// whole-minute timer and the backup names. Tests fix it to a chosen moment.
class TClock
{
public:
    static QDateTime Now();
    // An empty function restores the system clock.
    static void SetNowFunction(std::function<QDateTime()> ANow);
    // Milliseconds since the system started (the classic tick count).
    static qint64 TickCount();
};
