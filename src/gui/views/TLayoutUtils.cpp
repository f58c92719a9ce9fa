/*
 * Applies fixed sizes, margins and fonts to toolbars and module forms, finding the parts of a form
 * by object name. The form methods pass their toolbars to StyleToolBar, which sizes the panel
 * first and then each button, using ToolButtonWidth for the width. A form that lacks one of the
 * named parts is styled without it.
 */
#include "gui/views/TLayoutUtils.h"

#include <QBoxLayout>
#include <QFrame>
#include <QToolButton>

void TLayoutUtils::SetToolBarAsMaster(QWidget *APanel)
{
    StyleToolBar(APanel, tbMaster);
}

void TLayoutUtils::SetToolBarAsDetail(QWidget *APanel)
{
    StyleToolBar(APanel, tbDetail);
}

void TLayoutUtils::RemoveBevels(QWidget *APanel)
{
    if (auto *frame = qobject_cast<QFrame *>(APanel))
        frame->setFrameShape(QFrame::NoFrame);
}

// A two-image glyph 32 wide counts as 16, plus 6 gives 22; a caption 40 wide adds 48, for 70 in
// all. Margins are not included, and StyleToolBar adds them. A widget that is not a QToolButton
// keeps its present width, and null gives 0.
int TLayoutUtils::ToolButtonWidth(const QWidget *AButton)
{
    const auto *button = qobject_cast<const QToolButton *>(AButton);
    if (!button)
        return AButton ? AButton->width() : 0;
    int width = 0;
    if (!button->icon().isNull()) {
        const int glyph = button->iconSize().width();
        width += (button->property("GlyphImages").toInt() == 2 ? glyph / 2 : glyph) + 6;
    }
    if (!button->text().isEmpty()) {
        // The caption is measured in the window's font, not the button's own.
        const QWidget *form = button->window();
        width += QFontMetrics(form ? form->font() : button->font()).horizontalAdvance(button->text()) + 8;
    }
    return width;
}

void TLayoutUtils::StyleToolBar(QWidget *APanel, TToolBarMode AMode)
{
    if (!APanel || !APanel->window())
        return;
    const QChar tagDigit = AMode == tbMaster ? QLatin1Char('1') : QLatin1Char('2');
    const int height = AMode == tbMaster ? 34 : 27;
    const int side = 2;
    const int vertical = AMode == tbMaster ? 3 : 1;

    RemoveBevels(APanel);
    APanel->setFixedHeight(height);
    if (auto *box = qobject_cast<QBoxLayout *>(APanel->layout())) {
        box->setContentsMargins(side, vertical, side, vertical);
        box->setSpacing(side * 2);
    }

    // Buttons inside nested panels are left alone.
    const QList<QToolButton *> buttons = APanel->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    for (QToolButton *button : buttons) {
        const int tag = button->property("Tag").toInt();
        // Tag 12 becomes the text "12", which contains both digits and so shows in both modes. A
        // missing tag reads as 0 and changes nothing, and a button that is already hidden stays
        // hidden.
        if (!button->isHidden() && tag > 0)
            button->setVisible(QString::number(tag).contains(tagDigit));
        const bool right
            = button->property("Align").toString().compare(QLatin1String("right"), Qt::CaseInsensitive) == 0;
        const bool caption = !button->text().isEmpty();
        // Captioned buttons keep 2 pixels on both sides. A button without a caption gets 0 and 4,
        // or 2 and 0 when it is aligned right.
        int left = side, rightMargin = side;
        if (!caption && !right) {
            left = 0;
            rightMargin = 4;
        } else if (!caption && right) {
            rightMargin = 0;
        }
        button->setContentsMargins(left, 0, rightMargin, 0);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolButtonStyle(caption && !button->icon().isNull() ? Qt::ToolButtonTextBesideIcon
                : caption                                              ? Qt::ToolButtonTextOnly
                                                                       : Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        const int width = ToolButtonWidth(button);
        // A button with neither icon nor caption measures 0 and keeps its width unfixed.
        if (width > 0)
            button->setFixedWidth(width + left + rightMargin);
        // This leaves 34 - 6 = 28 pixels on a master toolbar and 27 - 2 = 25 on a detail one.
        button->setFixedHeight(height - 2 * vertical);
    }
}

void TLayoutUtils::SetFormStyle_Left_Right(QWidget *AChildForm)
{
    if (!AChildForm)
        return;
    // findChild gives null for an absent name, which RemoveBevels accepts because qobject_cast
    // passes null through.
    for (const char *name : { "layoutRoot", "layoutLeft", "layoutRight" })
        RemoveBevels(AChildForm->findChild<QWidget *>(QLatin1String(name)));
    if (QWidget *toolbar = AChildForm->findChild<QWidget *>(QStringLiteral("pnlToolbar")))
        SetToolBarAsMaster(toolbar);
    for (const char *name : { "pnlBack", "pnlSpace" }) {
        if (QWidget *panel = AChildForm->findChild<QWidget *>(QLatin1String(name))) {
            panel->setFixedHeight(34);
            RemoveBevels(panel);
        }
    }
}

void TLayoutUtils::SetFormStyle_WebHome(QWidget *AForm)
{
    if (!AForm)
        return;
    if (QWidget *toolbar = AForm->findChild<QWidget *>(QStringLiteral("pnlToolbar"))) {
        RemoveBevels(toolbar);
        SetToolBarAsMaster(toolbar);
    }
    if (QWidget *help = AForm->findChild<QWidget *>(QStringLiteral("pnlHelp"))) {
        RemoveBevels(help);
        help->setFixedWidth(300);
        SetToolBarAsMaster(help);
    }
    // The browser: no drops onto it; script errors never raise dialogs in the web engine.
    if (QWidget *browser = AForm->findChild<QWidget *>(QStringLiteral("wbMain")))
        browser->setAcceptDrops(false);
}

QFont TLayoutUtils::StandardFont()
{
    QFont font;
    font.setFamilies({ QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK") });
    // A pixel size does not follow the screen's DPI; 12 pixels equal 9 points at 96 DPI.
    font.setPixelSize(12);
    return font;
}
