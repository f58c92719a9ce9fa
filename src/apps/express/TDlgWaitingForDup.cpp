/*
 * Shows a notice that closes itself with accept once the given delay has passed. Init sets the
 * text and notes the start tick, and Timer1 then compares the clock on each 100 ms tick. Init has
 * to run before exec, as it alone starts the timer.
 */
#include "apps/express/TDlgWaitingForDup.h"

#include "core/util/TClock.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

TDlgWaitingForDup::TDlgWaitingForDup(QWidget *AOwner)
    : TBaseDlgOKCancel(AOwner)
{
    setWindowTitle(QStringLiteral("读取..."));
    SetClientSize(320, 100);
    pnlOKCancel->hide();
    auto *layout = new QVBoxLayout(ClientArea());
    lblText = new QLabel(QStringLiteral("正在读取原始数据..."), ClientArea());
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblText);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TDlgWaitingForDup::Timer1Timer);
}

void TDlgWaitingForDup::Init(const QString &AText, int ADelayMillSeconds)
{
    if (!AText.isEmpty())
        lblText->setText(AText);
    FDelayMillSeconds = ADelayMillSeconds;
    FOldTickCount = quint32(TClock::TickCount());
    Timer1->start();
}

void TDlgWaitingForDup::Timer1Timer()
{
    // Ticks before the dialog is on screen are passed over, though the delay already counts from
    // Init.
    if (!isVisible())
        return;
    const quint32 now = quint32(TClock::TickCount());
    // The test is strict: with a delay of 300, a difference of 300 keeps the notice open until the
    // next tick.
    if (std::llabs(qint64(now) - qint64(FOldTickCount)) > FDelayMillSeconds) {
        Timer1->stop();
        accept();
    }
}

void TDlgWaitingForDup_UI::Show(QWidget *AOwner, const QString &AText, int ADelayMillSeconds)
{
    TDlgWaitingForDup dlg(AOwner);
    dlg.Init(AText, ADelayMillSeconds);
    dlg.exec();
}
