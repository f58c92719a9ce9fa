/*
 * Draws the two 16 by 16 dialog icons in code and keeps them, so that later calls reuse the same
 * pixmaps.
 */
#include "gui/views/TAddModifyIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {
QPixmap paint(int AIndex)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AIndex == 0 ? QColor(0x2e, 0x9d, 0x3c) : QColor(0x1f, 0x6f, 0xc5));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    if (AIndex == 0) { // a plus
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
    } else { // a pencil stroke
        p.drawLine(QPointF(5, 11), QPointF(11, 5));
        p.setPen(QPen(Qt::white, 1.2));
        p.drawLine(QPointF(4, 12), QPointF(6.5, 12));
    }
    return pixmap;
}

const QPixmap &picture(int AIndex)
{
    // Painted on first use, not at load time, because a QPixmap needs the application object to
    // exist.
    static const QPixmap pictures[2] = { paint(0), paint(1) };
    // An index other than 0 gives the second picture, so none can run past the array.
    return pictures[AIndex == 0 ? 0 : 1];
}
} // namespace

QIcon TAddModifyIcons::Icon(int AIndex)
{
    return QIcon(picture(AIndex));
}
