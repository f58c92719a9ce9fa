/*
 * Builds a framed notice with an optional icon, centres it over the given control and lets a timer
 * delete it. A null control shows nothing.
 */
#include "util/TProcedure.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

// The notice panel lives on the control's window and removes itself.
void TProcedure::ShowHintText(QWidget *AControl, const QString &AText, int AMilliSeconds, bool AShowIcon)
{
    if (!AControl)
        return;
    QWidget *window = AControl->window();
    auto *panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("pnlHintText"));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setAutoFillBackground(true);
    // The selector names the panel, since a plain QFrame rule would also draw the border around
    // the labels inside it.
    panel->setStyleSheet(QStringLiteral("#pnlHintText { background: #fffbe6; border: 1px solid #d9a400; }"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(12, 8, 12, 8);
    if (AShowIcon) {
        auto *icon = new QLabel(panel);
        icon->setPixmap(panel->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(24, 24));
        layout->addWidget(icon);
    }
    auto *label = new QLabel(MsgBoxText(AText), panel);
    label->setObjectName(QStringLiteral("lblHintText"));
    layout->addWidget(label);
    // The panel takes its final size here because the centring below uses its width and height.
    panel->adjustSize();
    const QPoint centre = AControl->mapTo(window, AControl->rect().center());
    panel->move(centre - QPoint(panel->width() / 2, panel->height() / 2));
    panel->show();
    panel->raise();
    // With the panel as context the timer is dropped if the window destroys the panel first; a
    // negative time counts as 0.
    QTimer::singleShot(qMax(0, AMilliSeconds), panel, &QObject::deleteLater);
}
