/*
 * Polls the clock and signals when a multiple of the interval is reached. Several polls fall
 * within the same minute, so the last one signalled is remembered. The clock is TClock, so a
 * replaced time drives this too.
 */
#include "core/util/TRightTimer.h"

#include "core/util/TClock.h"

#include <QTimer>

TRightTimer::TRightTimer(QObject *AOwner)
    : QObject(AOwner)
    , FTimer(new QTimer(this))
{
    FTimer->setInterval(300);
    connect(FTimer, &QTimer::timeout, this, &TRightTimer::Tick);
}

bool TRightTimer::Enabled() const
{
    return FTimer->isActive();
}

void TRightTimer::SetEnabled(bool AValue)
{
    if (AValue)
        FTimer->start();
    else
        FTimer->stop();
}

void TRightTimer::Tick()
{
    // Zero would divide by zero in the remainder below.
    if (FIntervalMinutes == 0)
        return;
    const QDateTime now = TClock::Now();
    const int m = now.time().hour() * 60 + now.time().minute();
    // Minutes count from midnight: an interval of 50 last fires at 23:20 (1400), then again at
    // 0:00.
    if (m % FIntervalMinutes != 0)
        return;
    const QDateTime t(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (t == FPreRightDateTime)
        return;
    // Stored before the signal, so a slot that runs its own event loop does not get the same
    // minute twice.
    FPreRightDateTime = t;
    emit OnRightTimer(this, t);
}
