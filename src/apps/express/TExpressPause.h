#pragma once

#include <QCoreApplication>
#include <QThread>

// Lets the window paint what was just shown (a hint, a selection), then holds still briefly
// so that the user sees it before the next step.
inline void ExpressPaintAndPause(int AMilliSeconds)
{
    QCoreApplication::processEvents();
    QThread::msleep(AMilliSeconds);
}
