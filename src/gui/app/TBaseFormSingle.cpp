/*
 * A dialog base that places itself in the screen's work area when it is first shown. showEvent
 * sets FPlaced and calls PlaceInWorkArea before the base class handles the event, so later shows
 * leave the window where the user put it.
 */
#include "gui/app/TBaseFormSingle.h"

#include "core/config/TClassRegistry.h"
#include "gui/views/TLayoutUtils.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

MINIAPPS_REGISTER_CLASS(TBaseFormSingle);

TBaseFormSingle::TBaseFormSingle(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setFont(TLayoutUtils::StandardFont());
    setMinimumSize(200, 150);
    setSizeGripEnabled(false);
}

void TBaseFormSingle::UnifyStyles_Normal()
{
    for (const char *name : { "pnlToolbar", "pnlSpace", "pnlBack" }) {
        if (QWidget *panel = findChild<QWidget *>(QLatin1String(name)))
            TLayoutUtils::SetToolBarAsMaster(panel);
    }
}

void TBaseFormSingle::PlaceInWorkArea()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The work area need not start at zero, for instance beside a docked taskbar, so move adds its
    // left and top back.
    const QRect work = screen->availableGeometry();
    const int left = (work.width() - width()) / 2;
    // With a work height of 1040 and a form height of 540 the offset is 500 * 2 / 5 = 200.
    const int top = int(std::lrint((work.height() - height()) * 2.0 / 5.0));
    move(work.left() + left, work.top() + top);
}

void TBaseFormSingle::showEvent(QShowEvent *event)
{
    if (!FPlaced) {
        FPlaced = true;
        PlaceInWorkArea();
    }
    QDialog::showEvent(event);
}

bool TBaseFormSingle::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && IsFirstActive) {
        raise();
        activateWindow();
    }
    return QDialog::event(event);
}
