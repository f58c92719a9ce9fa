#pragma once

class QDialog;
class QWidget;

// What the program's fixed-size dialogs share.
class TDialogUtils
{
public:
    // Title bar with system menu and close button, no resizing; the program's standard font.
    static void SetFixedDialogStyle(QDialog *ADialog);
    // The window of the dialog's owner; nullptr without an owner.
    static QWidget *OwnerWindow(const QWidget *ADialog);
    // Brings the dialog to the front, active, with the caret at the end of the focused edit.
    static void ActivateInFront(QWidget *ADialog);
};
