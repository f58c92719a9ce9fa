#pragma once

#include <QDateTime>
#include <QObject>

class QTimer;

// Fires on whole minutes: once in every minute of the day that is a multiple of
// IntervalMinutes (60: at every full hour), within 300 ms after the minute begins.
class TRightTimer : public QObject
{
    Q_OBJECT
public:
    explicit TRightTimer(QObject *AOwner = nullptr);

    int IntervalMinutes() const { return FIntervalMinutes; }
    void SetIntervalMinutes(int AValue) { FIntervalMinutes = AValue; }
    bool Enabled() const;
    void SetEnabled(bool AValue);

    // One poll, as the inner timer does it every 300 ms.
    void Tick();

signals:
    // The date-time of the whole minute that was reached.
    void OnRightTimer(QObject *Sender, const QDateTime &ARightDateTime);

private:
    QTimer *FTimer = nullptr;
    int FIntervalMinutes = 60;
    QDateTime FPreRightDateTime;
};
