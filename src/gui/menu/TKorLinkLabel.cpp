/*
 * A label that behaves like a web link: enter and leave events switch the underline, and a left
 * release inside it opens the address if wanted and then emits clicked().
 */
#include "gui/menu/TKorLinkLabel.h"

#include "core/util/TxWin.h"

#include <QEnterEvent>
#include <QMouseEvent>

TKorLinkLabel::TKorLinkLabel(QWidget *parent)
    : TCustomNoSkinLabel(parent)
{
    Init();
}

TKorLinkLabel::TKorLinkLabel(const QString &AText, QWidget *parent)
    : TCustomNoSkinLabel(AText, parent)
{
    Init();
}

void TKorLinkLabel::Init()
{
    setCursor(Qt::PointingHandCursor);
    QFont f(QStringLiteral("SimSun"));
    f.setPointSizeF(9);
    setFont(f);
    SetFontColor(Qt::blue);
}

// Returns early when nothing changes, which spares a needless font change.
void TKorLinkLabel::SetUnderline(bool AOn)
{
    QFont f = font();
    if (f.underline() == AOn)
        return;
    f.setUnderline(AOn);
    setFont(f);
}

void TKorLinkLabel::enterEvent(QEnterEvent *event)
{
    if (isEnabled())
        SetUnderline(true);
    TCustomNoSkinLabel::enterEvent(event);
}

void TKorLinkLabel::leaveEvent(QEvent *event)
{
    SetUnderline(false);
    TCustomNoSkinLabel::leaveEvent(event);
}

void TKorLinkLabel::changeEvent(QEvent *event)
{
    // A label disabled under the mouse would otherwise stay underlined until the mouse leaves.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        SetUnderline(false);
    TCustomNoSkinLabel::changeEvent(event);
}

void TKorLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    TCustomNoSkinLabel::mouseReleaseEvent(event);
    // Dragging off the label before releasing cancels the click.
    if (event->button() != Qt::LeftButton || !isEnabled() || !rect().contains(event->position().toPoint()))
        return;
    if (UrlAutoOpen && !Url.isEmpty())
        TxWin::Shell_OpenUrl_WithDefaultBrowser(Url);
    emit clicked();
}
