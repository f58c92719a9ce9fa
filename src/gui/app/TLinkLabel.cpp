#include "gui/app/TLinkLabel.h"

#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString &AText, QWidget *parent)
    : QLabel(AText, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::SetUnderline(bool AOn)
{
    QFont f = font();
    f.setUnderline(AOn);
    setFont(f);
}

void TLinkLabel::enterEvent(QEnterEvent *event)
{
    SetUnderline(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent *event)
{
    SetUnderline(false);
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
