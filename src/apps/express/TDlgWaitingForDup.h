#pragma once

#include "gui/views/TBaseDlgOKCancel.h"

class QLabel;
class QTimer;

// A small notice that closes itself after a delay, shown before the old shipment is read.
class TDlgWaitingForDup : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    explicit TDlgWaitingForDup(QWidget *AOwner = nullptr);

    void Init(const QString &AText, int ADelayMillSeconds);

    QLabel *lblText = nullptr;
    QTimer *Timer1 = nullptr;
    quint32 FOldTickCount = 0;
    qint32 FDelayMillSeconds = 0;

private:
    void Timer1Timer();
};

class TDlgWaitingForDup_UI
{
public:
    static void Show(QWidget *AOwner, const QString &AText, int ADelayMillSeconds);
};
