/*
 * Builds a fixed-size dialog whose toolbar sits above an empty client area that derived dialogs
 * fill. Styling and placement wait for the first show, so panels added by a derived constructor
 * are included. Activation events lead to FormActivate, which raises the window at most once. The
 * close button and plain Escape both end in reject.
 */
#include "gui/views/TBaseDlgTopBar.h"

#include "gui/views/TDialogPlacement.h"
#include "gui/views/TDialogUtils.h"
#include "gui/views/TLayoutUtils.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

TBaseDlgTopBar::TBaseDlgTopBar(QWidget *AOwner)
    : QDialog(AOwner)
{
    TDialogUtils::SetFixedDialogStyle(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlToolbar = new QFrame(this);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlToolbar->setFixedHeight(33);
    auto *bar = new QHBoxLayout(pnlToolbar);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addStretch(1);
    btnClose = new QToolButton(pnlToolbar);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setText(QStringLiteral("关闭返回"));
    btnClose->setAutoRaise(true);
    btnClose->setFixedSize(87, 25);
    btnClose->setCursor(Qt::PointingHandCursor);
    btnClose->setProperty("Align", QStringLiteral("right"));
    bar->addWidget(btnClose);
    layout->addWidget(pnlToolbar);
    FClient = new QWidget(this);
    FClient->setObjectName(QStringLiteral("pnlClient"));
    layout->addWidget(FClient, 1);

    // The call is virtual and made at click time, so a derived btnCloseClick runs.
    connect(btnClose, &QToolButton::clicked, this, [this] { btnCloseClick(); });
    SetClientSize(619, 390);
}

QWidget *TBaseDlgTopBar::CallerHandle() const
{
    return TDialogUtils::OwnerWindow(this);
}

void TBaseDlgTopBar::SetClientSize(int AWidth, int AHeight)
{
    setFixedSize(AWidth, AHeight);
}

QToolButton *TBaseDlgTopBar::AddToolButton(const QString &AName, const QString &ACaption)
{
    auto *bar = static_cast<QHBoxLayout *>(pnlToolbar->layout());
    auto *button = new QToolButton(pnlToolbar);
    button->setObjectName(AName);
    button->setText(ACaption);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The bar starts as stretch, btnClose: the first button goes in at 2 - 2 = 0, the second at 3
    // - 2 = 1. Added buttons thus stand on the left in the order of the calls.
    bar->insertWidget(bar->count() - 2, button); // before the stretch
    return button;
}

void TBaseDlgTopBar::UnifyFormStyles_TopBar()
{
    for (const char *name : { "pnlToolbar", "pnlSpace", "pnlBack" })
        if (QWidget *panel = findChild<QWidget *>(QLatin1String(name)))
            TLayoutUtils::SetToolBarAsMaster(panel);
}

void TBaseDlgTopBar::setVisible(bool AVisible)
{
    // Done before the base shows the window, so it first appears already styled and in place;
    // later shows keep the position the user gave it.
    if (AVisible && !FPlaced) {
        FPlaced = true;
        UnifyFormStyles_TopBar();
        TDialogPlacement::PlaceInUpperMiddle(this);
    }
    QDialog::setVisible(AVisible);
}

void TBaseDlgTopBar::btnCloseClick()
{
    reject();
}

bool TBaseDlgTopBar::event(QEvent *AEvent)
{
    const bool result = QDialog::event(AEvent);
    if (AEvent->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TBaseDlgTopBar::FormActivate()
{
    if (IsFirstActive && !FBroughtToFront) {
        // Set before the call, so an activation arriving during it does not raise the window
        // again.
        FBroughtToFront = true;
        TDialogUtils::ActivateInFront(this);
    }
}

void TBaseDlgTopBar::keyPressEvent(QKeyEvent *AEvent)
{
    // Escape rejects directly and does not pass through btnCloseClick, so an override of that
    // method does not see it.
    if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}
