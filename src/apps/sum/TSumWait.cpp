/*
 * Blocks the caller in a local event loop until a timer ends it.
 */
#include "apps/sum/TSumWait.h"

#include <QEventLoop>
#include <QTimer>

void TSumWait::Wait(int AMilliSeconds)
{
    QEventLoop loop;
    QTimer::singleShot(AMilliSeconds, &loop, &QEventLoop::quit);
    loop.exec();
}
