/*
 * Turns a waybill number and a receiver into a WeChat message, copies it to the clipboard and
 * stores the shipment. Each change of the number or receiver rebuilds the message memo, and OK
 * checks the number, copies the memo and only then inserts the record. The static Show functions
 * create the dialog, prepare it for a company or from an earlier shipment, and hand back the key
 * of the saved record. One of the Init methods has to run before the dialog is shown, as it sets
 * the company that the message and the record use.
 */
#include "apps/express/TDlgWxExpressTrack.h"

#include "apps/express/TExpressPause.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/express/T005ExpressCompany.h"
#include "core/express/T005ExpressCompanyList.h"
#include "core/express/T005WxExpressTrack.h"
#include "core/express/T005WxExpressUtils.h"
#include "core/util/TClock.h"
#include "core/util/TProcedure.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {
QLabel *label(QWidget *AParent, const QString &AText, int ALeft, int ATop)
{
    auto *l = new QLabel(AText, AParent);
    l->move(ALeft, ATop);
    l->adjustSize();
    return l;
}

QLabel *greenNote(QWidget *AParent, const QString &AText, int ALeft, int ATop, int AWidth)
{
    auto *l = new QLabel(AText, AParent);
    l->setStyleSheet(QStringLiteral("QLabel { color: #008000; }"));
    l->setGeometry(ALeft, ATop, AWidth, 18);
    return l;
}
} // namespace

TDlgWxExpressTrack::TDlgWxExpressTrack(QWidget *AOwner)
    : TBaseDlgOKCancel(AOwner)
{
    FormCreate();
}

void TDlgWxExpressTrack::FormCreate()
{
    SetClientSize(640, 540);
    pnlOKCancel->setFixedHeight(pnlOKCancel->height() + 6);
    QWidget *client = ClientArea();
    const int left = 24;
    const int width = 592;

    lblWaybillNo = label(client, QStringLiteral("快递单号"), left, 16);
    lblWaybillNo->setObjectName(QStringLiteral("lblWaybillNo"));
    cboWaybillNo = new QComboBox(client);
    cboWaybillNo->setObjectName(QStringLiteral("cboWaybillNo"));
    cboWaybillNo->setEditable(true);
    // Without a completer the box does not finish typed digits from its starred entries, and
    // NoInsert keeps Enter from adding the typed text as a new entry.
    cboWaybillNo->setCompleter(nullptr);
    cboWaybillNo->setInsertPolicy(QComboBox::NoInsert);
    cboWaybillNo->setGeometry(left, 36, 300, 26);
    btnCorrectWaybillNo = new QToolButton(client);
    btnCorrectWaybillNo->setObjectName(QStringLiteral("btnCorrectWaybillNo"));
    btnCorrectWaybillNo->setText(QStringLiteral("修正顺丰单号(补数字1)"));
    btnCorrectWaybillNo->setAutoRaise(true);
    btnCorrectWaybillNo->setCursor(Qt::PointingHandCursor);
    btnCorrectWaybillNo->setStyleSheet(QStringLiteral("QToolButton { color: blue; }"));
    // A click on the button leaves the keyboard focus where it was.
    btnCorrectWaybillNo->setFocusPolicy(Qt::NoFocus);
    btnCorrectWaybillNo->setGeometry(left + 312, 36, 170, 26);

    label(client, QStringLiteral("收件人姓名地址电话"), left, 76);
    MemoReceiverAddress = new QPlainTextEdit(client);
    MemoReceiverAddress->setObjectName(QStringLiteral("MemoReceiverAddress"));
    MemoReceiverAddress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoReceiverAddress->setTabChangesFocus(true);
    MemoReceiverAddress->setGeometry(left, 96, width, 96);

    label(client, QStringLiteral("微信寄件信息"), left, 206);
    MemoWxCode = new QPlainTextEdit(client);
    MemoWxCode->setObjectName(QStringLiteral("MemoWxCode"));
    MemoWxCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoWxCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoWxCode->setTabChangesFocus(true);
    MemoWxCode->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFF0; }"));
    MemoWxCode->setGeometry(left, 226, width, 214);
    MemoWxCode->installEventFilter(this);

    greenNote(client,
        QStringLiteral("1、请打开微信PC电脑版，将上述信息发送给【文件传输助手】。发给微信好友、微信群同样有效。"), left,
        450, width);
    greenNote(client, QStringLiteral("2、打开微信填单链接，粘贴收件人地址"), left, 472, width);

    btnOK->setText(QStringLiteral("确定，复制到剪贴板"));
    btnOK->setFixedWidth(150);
    // Neither button reacts to Enter as a default button, so an Enter after a typed or scanned
    // number does not press OK.
    btnOK->setAutoDefault(false);
    btnOK->setDefault(false);
    btnCancel->setAutoDefault(false);

    // The stars are selected 100 ms after a pick, once the combo box is done with its own handling
    // of it.
    TimerAfterSelectWaybillNo = new QTimer(this);
    TimerAfterSelectWaybillNo->setObjectName(QStringLiteral("TimerAfterSelectWaybillNo"));
    TimerAfterSelectWaybillNo->setSingleShot(true);
    TimerAfterSelectWaybillNo->setInterval(100);
    connect(TimerAfterSelectWaybillNo, &QTimer::timeout, this, [this] {
        TimerAfterSelectWaybillNo->stop();
        Sub_SelectTrailingStars();
    });

    FResult_TrackID = 0;
    // This empty entry stays at index 0, where Sub_InitForCompany returns after adding the
    // suggestions, so the box opens with no number chosen.
    cboWaybillNo->addItem(QString());
    cboWaybillNo->setEditText(QString());

    connect(cboWaybillNo, &QComboBox::editTextChanged, this, &TDlgWxExpressTrack::Sub_MakeWxCodeText);
    connect(MemoReceiverAddress, &QPlainTextEdit::textChanged, this, &TDlgWxExpressTrack::Sub_MakeWxCodeText);
    // activated comes from a pick by the user, not from setCurrentIndex, so filling the box in
    // code does not start the timer.
    connect(cboWaybillNo, &QComboBox::activated, this, [this] { TimerAfterSelectWaybillNo->start(); });
    connect(btnCorrectWaybillNo, &QToolButton::clicked, this, &TDlgWxExpressTrack::btnCorrectWaybillNoClick);
    cboWaybillNo->setFocus();
}

bool TDlgWxExpressTrack::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The message memo takes no new lines from Enter (the user edits its words, not its lines).
    if (AWatched == MemoWxCode && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return TBaseDlgOKCancel::eventFilter(AWatched, AEvent);
}

bool TDlgWxExpressTrack::Init_ForAdd(qint32 ACompanyID)
{
    Sub_InitForCompany(ACompanyID);
    return true;
}

bool TDlgWxExpressTrack::Init_ForDuplication(qint32 ATrackID)
{
    T005WxExpressTrack old;
    if (!old.Load_ByID(ATrackID))
        return false;
    // Only company and receiver are taken over. The number box stays empty, and with it the
    // message, until a new number is entered.
    Sub_InitForCompany(old.CompanyID);
    MemoReceiverAddress->setPlainText(old.ReceiverAddress);
    return true;
}

void TDlgWxExpressTrack::Sub_InitForCompany(qint32 ACompanyID)
{
    // Set first, because changes to the box below can rebuild the message, which reads the company
    // from here.
    FCompanyID = ACompanyID;
    const QString name = ExpressCompanyList->GetCompanyName_ByCompanyID(ACompanyID);
    setWindowTitle(
        QStringLiteral("%1微信填单 （微信PC电脑版）").arg(T005WxExpressUtils::RemoveRightChars_ForCompanyName(name)));
    lblWaybillNo->setText(name + QStringLiteral("单号"));
    lblWaybillNo->adjustSize();

    T005WxExpressTrack last;
    // Suggestions need an earlier number of at least 7 characters; with 6 or fewer the list holds
    // just its empty entry.
    if (last.Load_Last_ByCompanyID(ACompanyID) && last.WayBillNo.size() > 6) {
        // Consecutive waybills: the user picks the known part and types the last digits.
        cboWaybillNo->addItem(T005WxExpressUtils::WaybillNoToxxxx(last.WayBillNo));
        cboWaybillNo->addItem(QString());
        cboWaybillNo->addItem(T005WxExpressUtils::WaybillNoToxxx(last.WayBillNo));
    }
    cboWaybillNo->setCurrentIndex(0);
    cboWaybillNo->setEditText(QString());
}

QString TDlgWxExpressTrack::WaybillNo() const
{
    return T005WxExpressUtils::NormalizeWaybillNo(cboWaybillNo->currentText());
}

// The whole memo is replaced on each change, so words the user edited in it are lost when the
// number or receiver changes afterwards. An empty number empties the memo.
void TDlgWxExpressTrack::Sub_MakeWxCodeText()
{
    const QString no = WaybillNo();
    if (no.isEmpty()) {
        MemoWxCode->clear();
        return;
    }
    T005WxExpressTrack t;
    t.CompanyID = FCompanyID;
    t.WayBillNo = no;
    t.ReceiverAddress = MemoReceiverAddress->toPlainText().trimmed();
    t.CreationDateTime = TClock::Now();
    MemoWxCode->setPlainText(t.MakeText_WxCode());
}

void TDlgWxExpressTrack::Sub_SelectTrailingStars()
{
    QLineEdit *edit = cboWaybillNo->lineEdit();
    const QString text = edit->text();
    cboWaybillNo->setFocus();
    // Four stars are tested first, as such a text also ends with three. For SF12345****, 11
    // characters long, the selection starts at 7 and covers 4, so the next digit typed replaces
    // the stars. Text without trailing stars only gets the focus.
    if (text.endsWith(QLatin1String("****")))
        edit->setSelection(int(text.size()) - 4, 4);
    else if (text.endsWith(QLatin1String("***")))
        edit->setSelection(int(text.size()) - 3, 3);
}

void TDlgWxExpressTrack::btnCorrectWaybillNoClick()
{
    // The correction is meant for company 1 alone; for others the click does nothing.
    if (FCompanyID != 1)
        return;
    const QString no = WaybillNo();
    if (!T005WxExpressUtils::IsShortSFWaybillNo(no)) {
        TProcedure::MsgBox(this,
            QStringLiteral("某些旧扫描枪扫描顺丰快递单号时会少一个数字1，需要补上数字1！#13#10#13#10"
                           "只有在此情况下，才需要点击此按钮。"),
            MB_WARNING);
        return;
    }
    // The old number is shown selected for a moment, so that the user sees what is being replaced.
    cboWaybillNo->lineEdit()->selectAll();
    cboWaybillNo->setFocus();
    ExpressPaintAndPause(100);
    cboWaybillNo->setEditText(T005WxExpressUtils::CorrectShortSFWaybillNo(no));
    cboWaybillNo->lineEdit()->end(false);
    Sub_MakeWxCodeText();
    TProcedure::ShowHintText(
        MemoReceiverAddress, QStringLiteral("已修正，给顺丰快递单号补上数字1"), 1500, MB_INFORMATION);
}

void TDlgWxExpressTrack::btnOKClick()
{
    // The base handler runs first, so a later SetModalResult(mrNone) has the last word and keeps
    // the dialog open.
    TBaseDlgOKCancel::btnOKClick();
    const QString no = WaybillNo();
    if (no.isEmpty()) {
        TProcedure::ShowHintText(MemoWxCode, QStringLiteral("快递单号为空，请输入快递单号！"), 1500, MB_ERROR);
        cboWaybillNo->setFocus();
        SetModalResult(mrNone);
        return;
    }
    if (no.contains(QLatin1Char('*'))) {
        TProcedure::ShowHintText(MemoWxCode, QStringLiteral("快递单号含有*号，请输入完整的快递单号！"), 1500, MB_ERROR);
        cboWaybillNo->setFocus();
        // Selects the remaining stars again, ready for the missing digits.
        TimerAfterSelectWaybillNo->start();
        SetModalResult(mrNone);
        return;
    }
    // With a number present, this catches a message that the user has deleted by hand.
    if (MemoWxCode->toPlainText().trimmed().isEmpty()) {
        cboWaybillNo->setFocus();
        SetModalResult(mrNone);
        return;
    }
    // copy takes just the selected text, so selectAll must come before it. What is copied is the
    // memo as it stands, with the user's edits.
    MemoWxCode->selectAll();
    MemoWxCode->setFocus();
    MemoWxCode->copy();
    ExpressPaintAndPause(20);
    TProcedure::ShowHintText(MemoWxCode, QStringLiteral("成功复制到剪贴板！"), 1500, MB_INFORMATION);
    ExpressPaintAndPause(400);
    // Saving comes after copying, so a failed insert still leaves the message on the clipboard.
    // The dialog then closes with OK all the same, but with the result 0.
    FResult_TrackID = Sub_Save();
    if (FResult_TrackID <= 0)
        ShowNotKept();
}

// Stores the fields, not the message text. The receiver is kept as typed, while the message uses
// it trimmed. Returns the new key, or 0 when the insert fails.
qint32 TDlgWxExpressTrack::Sub_Save()
{
    T005WxExpressTrack t;
    t.CompanyID = FCompanyID;
    t.WayBillNo = WaybillNo();
    t.ReceiverAddress = MemoReceiverAddress->toPlainText();
    t.CreationDateTime = TClock::Now();
    t.Freight = 0;
    return t.DB_Insert() ? t.TrackID : 0;
}

void TDlgWxExpressTrack::ShowNotKept()
{
    // The message is on the clipboard already; the user must not believe the shipment is in
    // the records.
    QString text = QStringLiteral("微信寄件信息已复制到剪贴板，但是这次寄件没有保存到寄件记录中。");
    // The database's own message is added when there is one; without AnyDB only the general text
    // is shown.
    const QString reason = AnyDB ? AnyDB->LastExceptionMessage.trimmed() : QString();
    if (!reason.isEmpty())
        text += QStringLiteral("#13#10#13#10错误内容：") + reason;
    TProcedure::MsgBox(this, text, MB_ERROR, QStringLiteral("错误提示"));
}

int TDlgWxExpressTrack_UI::Show_ForAdd(QWidget *AOwner, qint32 ACompanyID)
{
    std::unique_ptr<TDlgWxExpressTrack> dlg(new TDlgWxExpressTrack(AOwner));
    if (!dlg->Init_ForAdd(ACompanyID))
        return 0;
    return dlg->exec() == QDialog::Accepted ? dlg->FResult_TrackID : 0;
}

// A result of 0 covers three cases: the earlier shipment was not found and no dialog appeared, the
// user cancelled, or the insert failed.
int TDlgWxExpressTrack_UI::Show_ForDuplication(QWidget *AOwner, qint32 ATrackID)
{
    std::unique_ptr<TDlgWxExpressTrack> dlg(new TDlgWxExpressTrack(AOwner));
    if (!dlg->Init_ForDuplication(ATrackID))
        return 0;
    return dlg->exec() == QDialog::Accepted ? dlg->FResult_TrackID : 0;
}
