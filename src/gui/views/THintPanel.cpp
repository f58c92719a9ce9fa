/*
 * Shows a short notice as a child widget of the host window and lets a timer delete it. Show is
 * the way in, as the constructor is private, and the pointer it returns is good only until that
 * deletion.
 */
#include "gui/views/THintPanel.h"

#include "core/util/TProcedure.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

THintPanel::THintPanel(QWidget *AParent, const QString &AText, int AIconFlag)
    : QFrame(AParent)
    , FText(AText)
    , FIconFlag(AIconFlag)
{
    setObjectName(QStringLiteral("HintPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x87, 0xCE, 0xEB)); // sky blue
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    // SP_CustomBase stands for no icon here, so an unlisted flag leaves the text alone in the
    // panel.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (AIconFlag) {
    case MB_ERROR:
        icon = QStyle::SP_MessageBoxCritical;
        break;
    case MB_WARNING:
        icon = QStyle::SP_MessageBoxWarning;
        break;
    case MB_INFORMATION:
        icon = QStyle::SP_MessageBoxInformation;
        break;
    default:
        break;
    }
    if (icon != QStyle::SP_CustomBase) {
        auto *iconLabel = new QLabel(this);
        iconLabel->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
        layout->addWidget(iconLabel, 0, Qt::AlignVCenter);
    }
    auto *text = new QLabel(AText, this);
    text->setObjectName(QStringLiteral("lblHintText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text, 1);
}

THintPanel *THintPanel::Show(QWidget *AControl, const QString &AText, int AMilliSeconds, int AIconFlag)
{
    QWidget *host = AControl ? AControl->window() : QApplication::activeWindow();
    if (!host)
        return nullptr;
    auto *panel = new THintPanel(host, AText, AIconFlag);
    // The width is fixed first so that adjustSize works out the height of the wrapped text for it.
    panel->setFixedWidth(PanelWidth);
    panel->adjustSize();
    const QWidget *over = AControl ? AControl : host;
    const QPoint centre = over->mapTo(host, over->rect().center());
    // With a centre at x = 500, the 400-pixel panel starts at x = 300.
    panel->move(centre.x() - panel->width() / 2, centre.y() - panel->height() / 2);
    panel->show();
    panel->raise();
    // The panel is the timer's context, so nothing fires if the host window deletes it earlier. A
    // negative time counts as 0.
    QTimer::singleShot(std::max(0, AMilliSeconds), panel, &QObject::deleteLater);
    return panel;
}
