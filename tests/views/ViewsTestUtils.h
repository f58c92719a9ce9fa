#pragma once

#include "core/util/TClock.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Fixes TClock::Now while it lives.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &ANow) { Set(ANow); }
    ~FixedClock() { TClock::SetNowFunction({}); }
    void Set(const QDateTime &ANow)
    {
        TClock::SetNowFunction([ANow] { return ANow; });
    }
};

// Runs AAction on the modal dialog that the next exec() opens (waiting at most 5 s for it).
inline void WhenModal(std::function<void(QWidget *)> AAction)
{
    QTimer::singleShot(0, [AAction] {
        QDeadlineTimer deadline(5000);
        QWidget *modal = QApplication::activeModalWidget();
        while (!modal && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            modal = QApplication::activeModalWidget();
        }
        // A failed check inside AAction must not leave the dialog open for ever.
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            QPointer<QDialog> guard(dialog);
            QTimer::singleShot(5000, dialog, [guard] {
                if (guard && guard->isVisible())
                    guard->reject();
            });
        }
        AAction(modal);
    });
}

inline QDateTime Day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}
