/*
 * Supplies the wall-clock time through a replaceable function, and a tick count from Qt's own
 * reference clock, which the replacement does not affect.
 */
#include "app/TAppClock.h"

#include <QElapsedTimer>

namespace {
std::function<QDateTime()> &nowFunction()
{
    static std::function<QDateTime()> now;
    return now;
}
} // namespace

QDateTime TAppClock::Now()
{
    return nowFunction() ? nowFunction()() : QDateTime::currentDateTime();
}

void TAppClock::SetNowFunction(std::function<QDateTime()> ANow)
{
    nowFunction() = std::move(ANow);
}

qint64 TAppClock::TickCount()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}
