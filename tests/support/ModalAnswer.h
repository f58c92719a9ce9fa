#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <concepts>
#include <functional>

// Answers the next modal window that opens (QApplication::activeModalWidget: a message box, a
// file dialog or one of the program's dialogs) while the object lives. A modal window already
// open when the object is made is not the next one, so a dialog opened from inside a dialog
// can be answered too.
//
// The action gets the window and is to close it. The window is closed all the same (rejected,
// for a dialog) when a check inside the action fails, or when it is still open at the
// deadline, so that a failing test never leaves an exec() waiting for ever. Answered() tells
// afterwards whether the window came, the action's checks passed and the window closed in
// time:
//     ModalAnswer answer([](QWidget *w) { ... });
//     dlg.exec();
//     QVERIFY(answer.Answered());
class ModalAnswer : public QObject
{
public:
    using Action = std::function<void(QWidget *)>;
    enum Reply { Accept, Reject };

    // ATimeoutMs: for the window to open, and again for it to be answered once open.
    explicit ModalAnswer(Action AAction, int ATimeoutMs = DefaultTimeoutMs);
    explicit ModalAnswer(Reply AReply, int ATimeoutMs = DefaultTimeoutMs);
    // An action taking a dialog: a modal window that is no dialog fails the test.
    template <typename F>
    requires(std::invocable<F, QDialog *> && !std::invocable<F, QWidget *>) explicit ModalAnswer(
        F ADialogAction, int ATimeoutMs = DefaultTimeoutMs)
        : ModalAnswer(Action([ADialogAction](QWidget *AWindow) { CallOnDialog(AWindow, ADialogAction); }), ATimeoutMs)
    { }
    ~ModalAnswer() override;
    ModalAnswer(const ModalAnswer &) = delete;
    ModalAnswer &operator=(const ModalAnswer &) = delete;

    // The window opened and was given to the action.
    bool Seen() const { return FSeen; }
    // Seen, the action's checks passed and the window was closed before the deadline.
    bool Answered() const;
    // Waits (running events) until the window is answered or the attempt is over.
    bool Wait();
    // The window answered (null once it is deleted).
    QWidget *Window() const { return FWindow; }

    static constexpr int DefaultTimeoutMs = 10000;

private:
    template <typename F> static void CallOnDialog(QWidget *AWindow, const F &AAction)
    {
        if (auto *dialog = qobject_cast<QDialog *>(AWindow))
            AAction(dialog);
        else
            FailNoDialog(AWindow);
    }
    static void FailNoDialog(QWidget *AWindow);
    void Poll();
    void CloseWindow(const char *AWhy);
    bool WindowOpen() const { return FWindow && FWindow->isVisible(); }

    Action FAction;
    int FTimeoutMs;
    QTimer FTimer;
    qint64 FDeadline = 0;
    QPointer<QWidget> FIgnored;
    QPointer<QWidget> FWindow;
    bool FSeen = false;
    bool FActionDone = false;
    bool FFailed = false;
    bool FForced = false;
    bool FOver = false;
};
