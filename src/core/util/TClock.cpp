/*
 * Supplies the wall-clock time, through a replacement function when one is set. TickCount reads a
 * monotonic clock instead, so neither the replacement nor a clock change affects it.
 */
#include "core/util/TClock.h"

#include <QElapsedTimer>

namespace {
std::function<QDateTime()> &nowFunction()
{
    static std::function<QDateTime()> now;
    return now;
}
} // namespace

QDateTime TClock::Now()
{
    return nowFunction() ? nowFunction()() : QDateTime::currentDateTime();
}

void TClock::SetNowFunction(std::function<QDateTime()> ANow)
{
    nowFunction() = std::move(ANow);
}

qint64 TClock::TickCount()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}
