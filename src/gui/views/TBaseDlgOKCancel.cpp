/*
 * Builds the frame of a modal dialog: a client area for derived classes above a bar with OK and
 * Cancel. OK presets mrOk, calls btnOKClick and closes only if the result is still mrOk, so a
 * derived class or a refused field value can keep the window open. Cancel, and Escape through it,
 * runs btnCancelClick and then rejects. The window is placed on its first show and raised on its
 * first activation.
 */
#include "gui/views/TBaseDlgOKCancel.h"

#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TDialogPlacement.h"
#include "gui/views/TDialogUtils.h"
#include "gui/views/TFieldDataLink.h"
#include "gui/views/TLayoutUtils.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TBaseDlgOKCancel::TBaseDlgOKCancel(QWidget *AOwner)
    : QDialog(AOwner)
{
    TDialogUtils::SetFixedDialogStyle(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FClient = new QWidget(this);
    FClient->setObjectName(QStringLiteral("pnlClient"));
    layout->addWidget(FClient, 1);

    pnlOKCancel = new QFrame(this);
    pnlOKCancel->setObjectName(QStringLiteral("pnlOKCancel"));
    pnlOKCancel->setFrameShape(QFrame::NoFrame);
    pnlOKCancel->setFixedHeight(48);
    auto *bar = new QHBoxLayout(pnlOKCancel);
    bar->setContentsMargins(0, 10, 30, 10);
    bar->setSpacing(20);
    bar->addStretch(1);
    btnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("确定"), pnlOKCancel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setFixedSize(82, 28);
    // With autoDefault off on both buttons, moving the focus to Cancel does not make it the
    // default; Enter still presses OK.
    btnOK->setAutoDefault(false);
    btnOK->setDefault(true);
    btnCancel
        = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("取消"), pnlOKCancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setFixedSize(81, 28);
    btnCancel->setAutoDefault(false);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);
    layout->addWidget(pnlOKCancel);

    connect(btnOK, &QPushButton::clicked, this, &TBaseDlgOKCancel::OKClicked);
    // btnCancelClick cannot prevent the closing: reject follows whatever it does.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        btnCancelClick();
        reject();
    });
    // The size includes the bar: 232 less its 48 leaves 184 for the client area.
    SetClientSize(420, 232);
}

QWidget *TBaseDlgOKCancel::CallerHandle() const
{
    return TDialogUtils::OwnerWindow(this);
}

void TBaseDlgOKCancel::SetClientSize(int AWidth, int AHeight)
{
    setFixedSize(AWidth, AHeight);
}

void TBaseDlgOKCancel::OKClicked()
{
    // Set anew on each click, since an earlier refused attempt left mrNone behind, and before
    // btnOKClick, which may change it.
    FModalResult = mrOk;
    btnOKClick();
    if (FModalResult == mrOk)
        accept();
}

void TBaseDlgOKCancel::btnOKClick()
{
    btnOK->setFocus();
    // Focus changes reach an inactive window late: the bound controls write now either way.
    if (!UpdateBoundControls())
        SetModalResult(mrNone);
}

bool TBaseDlgOKCancel::UpdateBoundControls()
{
    // The search covers nested children too. It stops at the first refused value, so the links
    // after that one are not written.
    for (TFieldDataLink *link : findChildren<TFieldDataLink *>()) {
        QString error;
        // A failure without an error text is passed over and does not keep the dialog open.
        if (!link->UpdateRecord(&error) && !error.isEmpty()) {
            if (auto *control = qobject_cast<QWidget *>(link->parent()))
                TBoundControlUtils::ReportRefusedValue(control, link, error);
            return false;
        }
    }
    return true;
}

void TBaseDlgOKCancel::UnifyFormStyles_TopBar()
{
    auto *panel = findChild<QWidget *>(QStringLiteral("pnlTopToolbar"));
    if (!panel)
        return;
    TLayoutUtils::RemoveBevels(panel);
    panel->setFixedHeight(39);
    for (QToolButton *button : panel->findChildren<QToolButton *>()) {
        // Position and width across stay as they are; 4 above and 29 of height leave 6 below in
        // the 39 of the panel.
        button->setGeometry(button->x(), 4, button->width(), 29);
        button->setFixedHeight(29);
        button->setCursor(Qt::PointingHandCursor);
    }
}

void TBaseDlgOKCancel::setVisible(bool AVisible)
{
    // Only the first show places the window, so a later one keeps the position the user gave it.
    // Passing windowFlags() to setParent matters, as the one-argument form would reset them.
    if (AVisible && !FPlaced) {
        FPlaced = true;
        // A log-in window stands on its own: its own task-bar button, no owner.
        if (QString::fromLatin1(metaObject()->className()).contains(QLatin1String("login"), Qt::CaseInsensitive)
            && parentWidget())
            setParent(nullptr, windowFlags());
        // Done before the base class shows the window, so it does not appear elsewhere and then
        // jump.
        TDialogPlacement::PlaceInUpperMiddle(this);
    }
    QDialog::setVisible(AVisible);
}

bool TBaseDlgOKCancel::event(QEvent *AEvent)
{
    const bool result = QDialog::event(AEvent);
    if (AEvent->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TBaseDlgOKCancel::FormActivate()
{
    // Clearing the public IsFirstActive before the first activation suppresses the raising.
    if (IsFirstActive && !FBroughtToFront) {
        FBroughtToFront = true;
        TDialogUtils::ActivateInFront(this);
    }
}

void TBaseDlgOKCancel::keyPressEvent(QKeyEvent *AEvent)
{
    // QDialog would reject directly on Escape and skip btnCancelClick. Going through the button
    // runs it, and does nothing while the button is disabled.
    if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
        btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}
