#include "gui/app/TMainFormPosition.h"

#include "core/settings/TOptions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void TMainFormPosition::SaveMainFormSize(
    TOptions_MainFormPosition *APosition, QWidget *AForm, Qt::WindowStates AWindowState)
{
    if (!APosition)
        return;
    if (!AForm) {
        APosition->IsMaximized = AWindowState.testFlag(Qt::WindowMaximized);
        return;
    }
    APosition->StoreMainFormSize(QRect(AForm->x(), AForm->y(), AForm->width(), AForm->height()), AWindowState);
}

void TMainFormPosition::RestoreMainFormPosition(TOptions_MainFormPosition *APosition, QWidget *AForm)
{
    if (!APosition || !AForm)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect();
    const QRect rect = APosition->RestorableRect(workArea.size());
    if (!rect.isEmpty()) {
        AForm->move(rect.topLeft());
        AForm->resize(rect.size());
    }
    if (APosition->IsMaximized)
        AForm->setWindowState(AForm->windowState() | Qt::WindowMaximized);
}
