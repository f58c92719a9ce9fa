/*
 * Builds and runs modal viewers for lists of gift records. A Create_ function makes the dialog,
 * sets its title, adds one page through AddFrame and has the grid on it load the records by
 * friend, by reason or by condition. The matching Show_ function owns that dialog, runs it until
 * it is closed and then destroys it.
 */
#include "giftbook/TDlgBusinessRecords.h"

#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/giftbook/T006StatsBar.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/recycle/TRecycleUndo.h"
#include "gui/views/TFrameFactory.h"

#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

TDlgBusinessRecords::TDlgBusinessRecords(QWidget *AOwner)
    : TBaseDlgTopBar(AOwner)
{
    SetClientSize(892, 452);
    TRecycleUndo::Install(this);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    RzPageControl1 = new QTabWidget(ClientArea());
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 80px; }"));
    layout->addWidget(RzPageControl1);
    // removeTab only takes a page off the tabs and leaves its widget alive, so the page is fetched
    // before the removal and deleted after it.
    while (RzPageControl1->count() > 0) {
        QWidget *page = RzPageControl1->widget(0);
        RzPageControl1->removeTab(0);
        delete page;
    }
}

QWidget *TDlgBusinessRecords::AddFrame(TFrameClass AFrameClass, const QString &ATabCaption)
{
    auto *page = new QWidget;
    const int index = RzPageControl1->addTab(page, ATabCaption);
    // Only a page that stands alone is made current here; pages added later leave the user on the
    // one in view.
    if (RzPageControl1->count() == 1)
        RzPageControl1->setCurrentIndex(index);
    QWidget *frame = TFrameFactory::CreateAndShow(AFrameClass, page, TAlign::alClient);
    if (frame)
        frame->setVisible(true);
    return frame;
}

int TDlgBusinessRecords::ActivePageIndex() const
{
    // -1 while there is no page.
    return RzPageControl1->currentIndex();
}

void TDlgBusinessRecords::SetActivePageIndex(int AValue)
{
    // QTabWidget ignores an index that has no page.
    RzPageControl1->setCurrentIndex(AValue);
}

void TDlgBusinessRecords::FormActivate()
{
    // Only the first activation raises the window: a viewer opened from a viewer must not
    // raise and be raised by the one below it on every activation.
    TBaseDlgTopBar::FormActivate();
    IsFirstActive = false;
}

namespace {
TFrameRedPacketInOutGrid *addRecordsPage(TDlgBusinessRecords *ADlg)
{
    // The cast holds because AddFrame is asked for exactly this class.
    auto *frame = static_cast<TFrameRedPacketInOutGrid *>(
        ADlg->AddFrame(&TFrameRedPacketInOutGrid::staticMetaObject, QStringLiteral("红包记录")));
    frame->ToolBar_HideAllButtons_HoldRefreshToolsBox();
    return frame;
}
} // namespace

TDlgBusinessRecords *TDlgBusinessRecords_006_UI::Create_ByFriendID(QWidget *AOwner, int AFriendID)
{
    // The caller takes over the dialog; Show_ByFriendID destroys it after the modal run.
    auto *dlg = new TDlgBusinessRecords(AOwner);
    dlg->setWindowTitle(
        QStringLiteral("查看红包记录 - 亲友：%1").arg(RedPacketFriendList->GetFriendName_ByFriendID(AFriendID)));
    addRecordsPage(dlg)->LoadRecords_ByFriendID(AFriendID);
    return dlg;
}

TDlgBusinessRecords *TDlgBusinessRecords_006_UI::Create_ByReason(QWidget *AOwner, const QString &AReason, bool AIsIn)
{
    auto *dlg = new TDlgBusinessRecords(AOwner);
    dlg->setWindowTitle(QStringLiteral("查看红包记录 - 事项：%1").arg(AReason));
    addRecordsPage(dlg)->LoadRecords_ByReason(AReason, AIsIn);
    return dlg;
}

TDlgBusinessRecords *TDlgBusinessRecords_006_UI::Create_ByWhere(QWidget *AOwner, const T006StatsWhere &AWhere)
{
    auto *dlg = new TDlgBusinessRecords(AOwner);
    dlg->setWindowTitle(QStringLiteral("查看红包记录 - %1").arg(AWhere.Caption));
    // Condition and Params must come from the same AWhere, as the values belong to that condition;
    // Caption serves the title only.
    addRecordsPage(dlg)->LoadRecords_ByCondition(AWhere.Condition, AWhere.Params);
    return dlg;
}

bool TDlgBusinessRecords_006_UI::Show_ByFriendID(QWidget *AOwner, int AFriendID)
{
    std::unique_ptr<TDlgBusinessRecords> dlg(Create_ByFriendID(AOwner, AFriendID));
    // The dialog's result is dropped: a viewer has nothing to confirm, so the function returns
    // true however it was closed.
    dlg->exec();
    return true;
}

bool TDlgBusinessRecords_006_UI::Show_ByReason(QWidget *AOwner, const QString &AReason, bool AIsIn)
{
    std::unique_ptr<TDlgBusinessRecords> dlg(Create_ByReason(AOwner, AReason, AIsIn));
    dlg->exec();
    return true;
}

bool TDlgBusinessRecords_006_UI::Show_ByWhere(QWidget *AOwner, const T006StatsWhere &AWhere)
{
    std::unique_ptr<TDlgBusinessRecords> dlg(Create_ByWhere(AOwner, AWhere));
    dlg->exec();
    return true;
}
