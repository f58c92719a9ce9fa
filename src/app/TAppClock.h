#pragma once

#include <QDateTime>
#include <functional>

// The wall clock of the shell's timers (status bar clock, whole-minute timer).
// Tests replace it to reach midnight or a whole hour without waiting.
class TAppClock
{
public:
    static QDateTime Now();
    // An empty function restores the system clock.
    static void SetNowFunction(std::function<QDateTime()> ANow);
    // Milliseconds since the system started (the classic tick count).
    static qint64 TickCount();
};
