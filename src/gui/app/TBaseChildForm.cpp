/*
 * Gives module windows a common look, shared layout styles and Esc handling.
 */
#include "gui/app/TBaseChildForm.h"

#include "core/config/TApp.h"
#include "core/config/TClassRegistry.h"
#include "gui/views/TLayoutUtils.h"

#include <QApplication>
#include <QKeyEvent>

MINIAPPS_REGISTER_CLASS(TBaseChildForm);

TBaseChildForm::TBaseChildForm(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose); // closing frees the window
    setFont(TLayoutUtils::StandardFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void TBaseChildForm::UnifyStyles_001_Left_Right_Master_Details()
{
    TLayoutUtils::SetFormStyle_Left_Right(this);
}

void TBaseChildForm::UnifyStyles_002_WebHome()
{
    TLayoutUtils::SetFormStyle_WebHome(this);
}

void TBaseChildForm::UnifyStyles_003_Toolbar()
{
    // The toolbar is found by object name, so it must exist before this call.
    TLayoutUtils::SetToolBarAsMaster(findChild<QWidget *>(QStringLiteral("pnlToolbar")));
}

void TBaseChildForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // An embedded form quits the whole program on Esc in developer mode; otherwise the key
        // goes on to QWidget.
        if (App && App->IsDevMode() && !isWindow()) {
            QApplication::quit();
            return;
        }
        if (isWindow()) {
            // Set before close(), because closing also schedules the form's deletion.
            ModalResult = 2;
            close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
