/*
 * Draws a strip of panels side by side, each starting where the widths before it end. The setters
 * and InsertPanel change the panel list and ask for a repaint; paintEvent then redraws the whole
 * bar from that list.
 */
#include "gui/app/TStatusPanelBar.h"

#include <QPainter>

TStatusPanelBar::TStatusPanelBar(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(22);
}

void TStatusPanelBar::SetPanelWidth(int AIndex, int AWidth)
{
    if (AIndex < 0 || AIndex >= FPanels.size())
        return;
    FPanels[AIndex].width = qMax(0, AWidth);
    update();
}

void TStatusPanelBar::SetPanelText(int AIndex, const QString &AText)
{
    if (AIndex < 0 || AIndex >= FPanels.size())
        return;
    FPanels[AIndex].text = AText;
    update();
}

int TStatusPanelBar::PanelLeft(int AIndex) const
{
    int left = 0;
    for (int i = 0; i < AIndex && i < FPanels.size(); ++i)
        left += FPanels.at(i).width;
    return left;
}

int TStatusPanelBar::InsertPanel(int AIndex, int AWidth)
{
    // A position out of range is clamped, not refused: with 3 panels, 9 inserts at 3 and -1 at 0,
    // so rely on the returned index.
    const int at = qBound(0, AIndex, int(FPanels.size()));
    FPanels.insert(at, Panel { qMax(0, AWidth), QString() });
    update();
    return at;
}

void TStatusPanelBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().mid().color());
    painter.drawLine(0, 0, width(), 0);
    int left = 0;
    for (const Panel &panel : FPanels) {
        const QRect r(left, 1, panel.width, height() - 1);
        if (!panel.text.isEmpty()) {
            painter.setPen(palette().buttonText().color());
            painter.drawText(r.adjusted(5, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, panel.text);
        }
        left += panel.width;
        painter.setPen(palette().mid().color());
        // left already points past this panel, so the divider takes its last pixel column: widths
        // 100 and 50 draw at x 99 and 149.
        painter.drawLine(left - 1, 3, left - 1, height() - 3);
    }
}
