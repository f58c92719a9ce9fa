/*
 * Keeps the label's background transparent and its text in the chosen colour by correcting the
 * palette just before QLabel paints.
 */
#include "gui/menu/TNoSkinLabel.h"

TCustomNoSkinLabel::TCustomNoSkinLabel(QWidget *parent)
    : QLabel(parent)
{
    Init();
}

TCustomNoSkinLabel::TCustomNoSkinLabel(const QString &AText, QWidget *parent)
    : QLabel(AText, parent)
{
    Init();
}

void TCustomNoSkinLabel::Init()
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TCustomNoSkinLabel::SetFontColor(const QColor &AColor)
{
    FFontColor = AColor;
    update();
}

void TCustomNoSkinLabel::paintEvent(QPaintEvent *event)
{
    // Applied at every paint: a palette or style change in between never wins.
    QPalette p = palette();
    // The comparison ends the cycle: setPalette requests another paint, so setting it
    // unconditionally would repaint without end.
    if (p.color(QPalette::WindowText) != FFontColor || p.color(QPalette::Text) != FFontColor) {
        p.setColor(QPalette::WindowText, FFontColor);
        p.setColor(QPalette::Text, FFontColor);
        setPalette(p);
    }
    QLabel::paintEvent(event);
}
