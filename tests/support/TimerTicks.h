#pragma once

#include <QObject>
#include <QTimer>
#include <QtTest>

// Counts the timeouts of a timer, so that a test waits for the timer to have run instead of
// for a time. Counted after the slots connected before (the timer's own work), so once a
// count is reached that work has run.
class TimerTicks
{
public:
    explicit TimerTicks(QTimer *ATimer)
    {
        if (ATimer)
            QObject::connect(ATimer, &QTimer::timeout, &FContext, [this] { ++FCount; });
    }

    // Waits for ACount more timeouts from now; false when they did not come in time.
    bool Wait(int ACount = 1, int ATimeoutMs = 5000)
    {
        const int target = FCount + ACount;
        return QTest::qWaitFor([&] { return FCount >= target; }, ATimeoutMs);
    }

private:
    QObject FContext;
    int FCount = 0;
};
