#pragma once

#include <QString>
#include <functional>

class QWidget;
class QMetaObject;

// Message box flags (the values are the classic style codes, kept because callers pass them on).
enum TMsgBoxFlag : int {
    MB_ERROR = 16, // critical icon, OK
    MB_WARNING = 48, // warning icon, OK
    MB_INFORMATION = 64, // information icon, OK
    MB_QUESTION_YESNO = 36, // question icon, Yes / No
    MB_WARNING_YESNO = 52, // warning icon, Yes / No
};

// Button codes returned by TProcedure::MsgBox.
enum TMsgBoxResult : int { ID_OK = 1, ID_CANCEL = 2, ID_YES = 6, ID_NO = 7 };

// Shared user-facing routines. Every message box of the program goes through MsgBox,
// so a test can replace the handler, read the text and answer it.
class TProcedure
{
public:
    // AText: "#13#10" becomes a line break before the box (or the handler) sees it.
    static int MsgBox(QWidget *Handle, const QString &AText, int AFlag, const QString &ACaption = QString());

    // The text as shown: every "#13#10" replaced by a line break.
    static QString MsgBoxText(const QString &AText);

    using MsgBoxHandler = std::function<int(QWidget *owner, const QString &text, int flag, const QString &caption)>;
    // Replaces the box for all later calls; an empty handler restores the real box.
    static void SetMsgBoxHandler(MsgBoxHandler handler);
    // The real box, installed by the window layer. Without one (a program or test without
    // windows) the text goes to the error output and the answer is OK, or No to a question.
    static void SetMsgBoxPresenter(MsgBoxHandler APresenter);

    // The two below belong to the window layer and are defined there.

    // A short notice in a panel centred over AControl, gone after AMilliSeconds; the icon
    // follows the message box flags (16 stop, 48 warning, 64 information, 0 none).
    static void ShowHintText(QWidget *AControl, const QString &AText, int AMilliSeconds = 1500, int AIconFlag = 64);

    // Shows the module window of the class (one window per class) inside the main window.
    static QWidget *ShowMdiChildForm(const QMetaObject *AFormClass);
};
