/*
 * Builds the common frame of a toolbar above a body and runs its two one-time steps.
 * AfterConstruction runs when a derived class calls it or, failing that, at the first show event;
 * AfterFirstShow follows once, at the first show that the program itself causes. A frame can refer
 * to a master frame, whose current key it reads on demand. The toolbar methods find buttons by
 * type or object name, so they also reach those that derived frames add.
 */
#include "gui/grid/TBaseFrameDataControl.h"

#include "gui/grid/TBaseFrameDataGrid.h"
#include "gui/grid/TGridLayoutUtils.h"
#include "gui/views/TLayoutUtils.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TBaseFrameDataControl::TBaseFrameDataControl(QWidget *AParent)
    : QWidget(AParent)
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    pnlBasicToolBar = new QFrame(this);
    pnlBasicToolBar->setObjectName(QStringLiteral("pnlBasicToolBar"));
    pnlBasicToolBar->setFixedHeight(41);
    pnlBasicToolBar->setFrameShape(QFrame::Panel);
    pnlBasicToolBar->setFrameShadow(QFrame::Raised);
    FToolBarLayout = new QHBoxLayout(pnlBasicToolBar);
    FToolBarLayout->setContentsMargins(4, 2, 4, 2);
    FToolBarLayout->setSpacing(2);
    // The stretch divides the toolbar: buttons before it stay left, the close button after it
    // stays right. AddToolButton looks for it to find the end of the left group.
    FToolBarLayout->addStretch(1);
    btnBaseClose = new QToolButton(pnlBasicToolBar);
    btnBaseClose->setObjectName(QStringLiteral("btnBaseClose"));
    btnBaseClose->setText(QStringLiteral("关闭返回"));
    btnBaseClose->setAutoRaise(true);
    btnBaseClose->setCursor(Qt::PointingHandCursor);
    btnBaseClose->setProperty("Align", QStringLiteral("right"));
    btnBaseClose->hide();
    FToolBarLayout->addWidget(btnBaseClose);
    connect(btnBaseClose, &QToolButton::clicked, this, &TBaseFrameDataControl::btnBaseCloseClick);
    root->addWidget(pnlBasicToolBar);

    FBody = new QVBoxLayout;
    FBody->setContentsMargins(0, 0, 0, 0);
    FBody->setSpacing(0);
    // The stretch factor 1 gives the body all the height that the fixed toolbar leaves.
    root->addLayout(FBody, 1);
}

void TBaseFrameDataControl::AfterConstruction()
{
    // Makes a second call harmless, whether it comes from a derived constructor or from showEvent.
    if (FConstructed)
        return;
    FConstructed = true;
    FIsFirstShow = true;
    // Clears a master set earlier, so SetFMaster has to come after this step to last.
    F_FrameMaster = nullptr;
    ToolBar_SetAsMaster();
}

QToolButton *TBaseFrameDataControl::AddToolButton(const QString &AName, const QString &ACaption, QToolButton *ABefore)
{
    auto *button = new QToolButton(pnlBasicToolBar);
    button->setObjectName(AName);
    button->setText(ACaption);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A null ABefore, or one that is not in this layout, gives -1 and leads to the search for the
    // stretch. From [stretch, close], adding A gives [A, stretch, close]; adding B then finds the
    // stretch at 1 and gives [A, B, stretch, close]. Adding C before A inserts at 0.
    int at = ABefore ? FToolBarLayout->indexOf(ABefore) : -1;
    if (at < 0) {
        // the left group ends at the stretch
        for (int i = 0; i < FToolBarLayout->count(); ++i)
            if (FToolBarLayout->itemAt(i)->spacerItem()) {
                at = i;
                break;
            }
    }
    // With no stretch found the button goes to the very end.
    FToolBarLayout->insertWidget(at < 0 ? FToolBarLayout->count() : at, button);
    return button;
}

void TBaseFrameDataControl::showEvent(QShowEvent *AEvent)
{
    QWidget::showEvent(AEvent);
    // The call is virtual and reaches the derived version here, which it could not do from the
    // base constructor.
    if (!FConstructed)
        AfterConstruction();
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored, and do not count as the first show.
    if (FIsFirstShow && !AEvent->spontaneous()) {
        // Cleared before the call, so a show event raised inside AfterFirstShow does not start it
        // again.
        FIsFirstShow = false;
        AfterFirstShow();
    }
}

void TBaseFrameDataControl::SetFMaster(TBaseFrameDataControl *AMaster)
{
    F_FrameMaster = AMaster;
    if (!AMaster)
        ToolBar_SetAsDetail();
}

int TBaseFrameDataControl::GetMasterKeyID() const
{
    // The master is held in a QPointer, so one that was destroyed reads as null. The cast then
    // fails just as it does for a master that is no grid, and the result is 0.
    if (auto *grid = qobject_cast<TBaseFrameDataGrid *>(F_FrameMaster.data()))
        return grid->GetCurrentKeyID();
    return 0;
}

void TBaseFrameDataControl::ToolBar_HideAllButtons()
{
    // The search includes the close button, so ToolBar_ShowCloseButton has to be called after this
    // to keep it visible.
    for (QToolButton *b : pnlBasicToolBar->findChildren<QToolButton *>())
        b->hide();
}

void TBaseFrameDataControl::ToolBar_HideAllButtons_HoldRefreshToolsBox()
{
    for (QToolButton *b : pnlBasicToolBar->findChildren<QToolButton *>()) {
        const QString name = b->objectName();
        // Names are compared without regard to case; the two buttons kept are only spared, not
        // shown if they were hidden.
        if (name.compare(QLatin1String("btnBaseRefresh"), Qt::CaseInsensitive) != 0
            && name.compare(QLatin1String("btnBaseToolsBox"), Qt::CaseInsensitive) != 0)
            b->hide();
    }
}

void TBaseFrameDataControl::ToolBar_HidePanel()
{
    pnlBasicToolBar->hide();
}

void TBaseFrameDataControl::ToolBar_HideToolsBox()
{
    // Searches the whole frame and not only the toolbar, and does nothing when no such widget
    // exists.
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("btnBaseGrid_ToolsBox")))
        w->hide();
}

void TBaseFrameDataControl::ToolBar_ShowCloseButton()
{
    btnBaseClose->show();
    // A derived frame may have its own button of this name, which is shown as well.
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("btnClose")))
        w->show();
}

void TBaseFrameDataControl::ToolBar_SetAsMaster()
{
    TLayoutUtils::SetToolBarAsMaster(pnlBasicToolBar);
}

void TBaseFrameDataControl::ToolBar_SetAsDetail()
{
    TLayoutUtils::SetToolBarAsDetail(pnlBasicToolBar);
}

void TBaseFrameDataControl::btnBaseCloseClick()
{
    QWidget *form = TGridLayoutUtils::FindOwnerForm(this);
    if (!form)
        return;
    // reject() ends a modal exec() with Rejected, so its caller sees a cancel; other windows get
    // an ordinary close, which their closeEvent can refuse.
    if (auto *dialog = qobject_cast<QDialog *>(form))
        dialog->reject();
    else
        form->close();
}
