#include "ModalAnswer.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QtTest>

namespace {
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

ModalAnswer::Action replyAction(ModalAnswer::Reply AReply)
{
    return [AReply](QWidget *AWindow) {
        auto *dialog = qobject_cast<QDialog *>(AWindow);
        if (!dialog)
            AWindow->close();
        else if (AReply == ModalAnswer::Accept)
            dialog->accept();
        else
            dialog->reject();
    };
}
void closeModal(QWidget *AWindow, const char *AWhy)
{
    qWarning("ModalAnswer: closing %s \"%s\": %s", AWindow->metaObject()->className(),
        qPrintable(AWindow->windowTitle()), AWhy);
    if (auto *dialog = qobject_cast<QDialog *>(AWindow))
        dialog->reject();
    else
        AWindow->close();
}
} // namespace

ModalAnswer::ModalAnswer(Action AAction, int ATimeoutMs)
    : FAction(std::move(AAction))
    , FTimeoutMs(ATimeoutMs)
    , FDeadline(nowMs() + ATimeoutMs)
    , FIgnored(QApplication::activeModalWidget())
{
    FTimer.setInterval(10);
    connect(&FTimer, &QTimer::timeout, this, &ModalAnswer::Poll);
    FTimer.start();
}

ModalAnswer::ModalAnswer(Reply AReply, int ATimeoutMs)
    : ModalAnswer(replyAction(AReply), ATimeoutMs)
{ }

ModalAnswer::~ModalAnswer()
{
    FTimer.stop();
    if (FSeen && WindowOpen())
        CloseWindow("still open when the answer was given up");
}

bool ModalAnswer::Answered() const
{
    return FSeen && FActionDone && !FFailed && !FForced && !WindowOpen();
}

bool ModalAnswer::Wait()
{
    // Answered() tells the outcome; the wait's own result adds nothing to it.
    (void)QTest::qWaitFor([this] { return FOver || (FActionDone && !WindowOpen()); }, 2 * FTimeoutMs + 1000);
    return Answered();
}

void ModalAnswer::FailNoDialog(QWidget *AWindow)
{
    QTest::qFail(qPrintable(QStringLiteral("the modal window %1 is no dialog").arg(AWindow->metaObject()->className())),
        __FILE__, __LINE__);
}

void ModalAnswer::Poll()
{
    if (!FSeen) {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != FIgnored && modal->isVisible()) {
            // The action may run event loops of its own (a nested dialog); meanwhile the
            // timer only keeps the deadline.
            FSeen = true;
            FWindow = modal;
            FDeadline = nowMs() + FTimeoutMs;
            FAction(modal);
            FActionDone = true;
            if (QTest::currentTestFailed()) {
                FFailed = true;
                if (WindowOpen())
                    CloseWindow("a check on it failed");
            }
            if (!WindowOpen()) {
                FTimer.stop();
                FOver = true;
            }
        } else if (nowMs() > FDeadline) {
            FTimer.stop();
            FOver = true;
            qWarning("ModalAnswer: no modal window opened within %d ms", FTimeoutMs);
        }
        return;
    }
    // Being answered, or answered with the window closing later (a queued close).
    if (FActionDone && !WindowOpen()) {
        FTimer.stop();
        FOver = true;
    } else if (nowMs() > FDeadline) {
        FTimer.stop();
        CloseWindow("not answered in time");
    }
}

void ModalAnswer::CloseWindow(const char *AWhy)
{
    FForced = true;
    FOver = true;
    if (!WindowOpen())
        return;
    // Windows opened over this one first (a message box the action left open), so that the
    // event loops they run end as well.
    for (int i = 0; i < 20; ++i) {
        QWidget *top = QApplication::activeModalWidget();
        if (!top || top == FWindow || top == FIgnored || !top->isVisible())
            break;
        closeModal(top, AWhy);
    }
    closeModal(FWindow, AWhy);
}
