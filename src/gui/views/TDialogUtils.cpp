/*
 * Gives dialogs a common window style, finds the window that owns them and brings them to the
 * front.
 */
#include "gui/views/TDialogUtils.h"

#include "gui/views/TDialogPlacement.h"
#include "gui/views/TLayoutUtils.h"

#include <QDialog>

void TDialogUtils::SetFixedDialogStyle(QDialog *ADialog)
{
    // Changing window flags hides a visible widget in Qt, so call this before the dialog is shown.
    ADialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ADialog->setFont(TLayoutUtils::StandardFont());
}

QWidget *TDialogUtils::OwnerWindow(const QWidget *ADialog)
{
    QWidget *owner = ADialog->parentWidget();
    return owner ? owner->window() : nullptr;
}

void TDialogUtils::ActivateInFront(QWidget *ADialog)
{
    ADialog->raise();
    ADialog->activateWindow();
    // Without a focused widget the pointer is null; the casts in PutCaretAtEnd then fail and
    // nothing happens.
    TDialogPlacement::PutCaretAtEnd(ADialog->focusWidget());
}
