/*
 * Shows the text built from one stored shipment in a read-only memo and copies it to the
 * clipboard. Show runs the whole course: Init loads the row, exec runs the dialog, and
 * FResult_IsModified goes back to the caller, which can then reload its own rows. FTrack holds the
 * loaded shipment, and the memo is filled from it again after a change.
 */
#include "apps/express/TDlgWxExpressTrackView.h"

#include "apps/express/TDlgWxExpressTrackModify.h"
#include "apps/express/TExpressPause.h"
#include "core/express/T005WxExpressTrack.h"
#include "core/util/TProcedure.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

TDlgWxExpressTrackView::TDlgWxExpressTrackView(QWidget *AOwner)
    : TBaseDlgTopBar(AOwner)
    , FTrack(std::make_unique<T005WxExpressTrack>())
{
    setWindowTitle(QStringLiteral("查看微信填单信息"));
    SetClientSize(640, 420);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(ClientArea());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFF0; }"));
    layout->addWidget(Memo1);

    btnModify = AddToolButton(QStringLiteral("btnModify"), QStringLiteral("修改"));
    btnCopyAll = AddToolButton(QStringLiteral("btnCopyAll"), QStringLiteral("复制全部"));
    btnCopyAndClose = AddToolButton(QStringLiteral("btnCopyAndClose"), QStringLiteral("复制并关闭"));
    connect(btnModify, &QToolButton::clicked, this, &TDlgWxExpressTrackView::btnModifyClick);
    connect(btnCopyAll, &QToolButton::clicked, this, &TDlgWxExpressTrackView::btnCopyAllClick);
    connect(btnCopyAndClose, &QToolButton::clicked, this, &TDlgWxExpressTrackView::btnCopyAndCloseClick);
    UnifyFormStyles_TopBar();
}

// Defined here, where T005WxExpressTrack is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
TDlgWxExpressTrackView::~TDlgWxExpressTrackView() = default;

bool TDlgWxExpressTrackView::Init(qint32 ATrackID)
{
    if (!FTrack->Load_ByID(ATrackID))
        return false;
    ShowTrack();
    return true;
}

void TDlgWxExpressTrackView::ShowTrack()
{
    Memo1->setPlainText(FTrack->MakeText_WxCodeWithRemark());
}

void TDlgWxExpressTrackView::btnModifyClick()
{
    if (!TDlgWxExpressTrackModify_UI::Show(this, FTrack->TrackID))
        return;
    // The modify dialog gets only the ID, so FTrack still holds the old values until it is loaded
    // again.
    FTrack->Load_ByID(FTrack->TrackID);
    ShowTrack();
    FResult_IsModified = true;
}

void TDlgWxExpressTrackView::CopyAll()
{
    const QTextCursor cursor = Memo1->textCursor();
    // characterCount also counts the closing paragraph separator: a text of 5 characters gives 6,
    // and 6 - 1 = 5 is where a full selection ends.
    const int length = Memo1->document()->characterCount() - 1;
    // Selected already: cleared and painted first, so that the new selection is seen.
    if (cursor.hasSelection() && cursor.selectionStart() == 0 && cursor.selectionEnd() == length) {
        QTextCursor none = cursor;
        none.clearSelection();
        Memo1->setTextCursor(none);
        Memo1->repaint();
        ExpressPaintAndPause(50);
    }
    Memo1->selectAll();
    Memo1->setFocus();
    Memo1->copy();
}

void TDlgWxExpressTrackView::btnCopyAllClick()
{
    CopyAll();
    TProcedure::ShowHintText(Memo1, QStringLiteral("成功复制到剪贴板！"), 1500, MB_INFORMATION);
}

void TDlgWxExpressTrackView::btnCopyAndCloseClick()
{
    CopyAll();
    TProcedure::ShowHintText(Memo1, QStringLiteral("成功复制到剪贴板！"), 1500, MB_INFORMATION);
    ExpressPaintAndPause(500);
    // Show ignores the result of exec, so closing by reject still reports an earlier change
    // through FResult_IsModified.
    reject();
}

bool TDlgWxExpressTrackView_UI::Show(QWidget *AOwner, qint32 ATrackID)
{
    TDlgWxExpressTrackView dlg(AOwner);
    if (!dlg.Init(ATrackID))
        return false;
    dlg.exec();
    return dlg.FResult_IsModified;
}
