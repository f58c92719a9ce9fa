/*
 * Edits one gift record, received or sent, in a dialog. Init_ForAdd or Init_ForModify opens the
 * row, sets the texts for the direction and picks the friend; the controls bound to DataSource1
 * then work on the row's fields. btnOKClick passes control to the base class only after the
 * friend, money and day checks. The Save_ methods write the friend, cut the time off the day and
 * post. LastReason and LastDay are shared by the dialogs of a run and feed the next add. Friends
 * can be added or changed from here, after which the friend box is filled again.
 */
#include "giftbook/TDlgRedPacketInOut.h"

#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/util/TClock.h"
#include "core/util/TProcedure.h"
#include "giftbook/TDlgRedPacketFriend.h"
#include "giftbook/TRedPacketFriendComboBox.h"
#include "giftbook/TRedPacketFriendCompleter.h"
#include "giftbook/TRedPacketFriendHistoryLabel.h"
#include "giftbook/TRedPacketInOutReasonComboBox.h"
#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TDBComboBox.h"
#include "gui/views/TDBDateTimePicker.h"
#include "gui/views/TDBIDComboBox.h"
#include "gui/views/TDBMemo.h"
#include "gui/views/TFieldDataLink.h"
#include "gui/views/TxDateTime.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <limits>
#include <memory>

// Both start out empty and are set when an add or a modification is saved; Init_ForAdd proposes
// them for the next record.
QString TDlgRedPacketInOut::LastReason;
QDate TDlgRedPacketInOut::LastDay;

namespace {
const QString InOutTable = QStringLiteral("t_006_RedPacket_InOut");
const QString KeyName = QStringLiteral("InOutID");

QLabel *rightLabel(QWidget *AParent, const QString &AText, int ARight, int ATop, int AWidth = 0)
{
    auto *label = new QLabel(AText, AParent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->adjustSize();
    // Without a given width the label is as wide as its text. The labels whose text changes with
    // the direction get a fixed 72: with ARight 96 that one starts at 24 and still ends at 96
    // after a change.
    const int width = AWidth > 0 ? AWidth : label->width();
    // The classic coordinates are those of a label's left edge for its text; right-aligned
    // labels end where the controls begin.
    label->setGeometry(ARight - width, ATop - 2, width, 16);
    return label;
}

QToolButton *blueButton(QWidget *AParent, const QString &AName, const QString &ACaption, int ALeft, int ATop)
{
    auto *button = new QToolButton(AParent);
    button->setObjectName(AName);
    button->setText(ACaption);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { color: blue; }"));
    button->setGeometry(ALeft, ATop, 37, 22);
    // A flat speed button beside a field: Tab goes from field to field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

TDlgRedPacketInOut::TDlgRedPacketInOut(QWidget *AOwner)
    : TBaseDlgOKCancel_ForAddModify(AOwner)
{
    FormCreate();
}

void TDlgRedPacketInOut::FormCreate()
{
    setWindowTitle(QStringLiteral("增加红包/修改/Icon"));
    SetClientSize(502, 376);
    QWidget *client = ClientArea();

    rightLabel(client, QStringLiteral("亲友"), 98, 36);
    cboFriendName = new TDBIDComboBox(client);
    cboFriendName->setObjectName(QStringLiteral("cboFriendName"));
    cboFriendName->setMaxVisibleItems(20);
    cboFriendName->setGeometry(104, 32, 217, 22);
    cboFriendName->SetDataSource(DataSource1);
    cboFriendName->SetDataField(QStringLiteral("FRIENDID"));
    btnNewFriend = blueButton(client, QStringLiteral("btnNewFriend"), QStringLiteral("新建"), 328, 32);
    btnModifyFriend = blueButton(client, QStringLiteral("btnModifyFriend"), QStringLiteral("修改"), 372, 32);
    // The rows below the friend are 20 pixels lower than the classic form to make room for it.
    lblFriendHistory = new TRedPacketFriendHistoryLabel(client);
    lblFriendHistory->setGeometry(104, 57, 388, 18);

    rightLabel(client, QStringLiteral("事项"), 98, 84);
    cboReason = new TDBComboBox(client);
    cboReason->setObjectName(QStringLiteral("cboReason"));
    cboReason->setGeometry(104, 80, 217, 22);
    // Without the completer a typed reason stays as typed instead of being extended to a similar
    // one from the list.
    cboReason->setCompleter(nullptr);
    cboReason->SetDataSource(DataSource1);
    cboReason->SetDataField(QStringLiteral("REASON"));

    lblMoney = rightLabel(client, QStringLiteral("接收红包金额"), 96, 112, 72);
    lblMoney->setObjectName(QStringLiteral("lblMoney"));
    cboMoney = new TDBComboBox(client);
    cboMoney->setObjectName(QStringLiteral("cboMoney"));
    cboMoney->setGeometry(104, 108, 121, 22);
    // The default completer would extend a typed 5 to an amount in the list such as 500, and that
    // would be stored.
    cboMoney->setCompleter(nullptr);
    cboMoney->setStyleSheet(QStringLiteral("QComboBox { color: red; }"));
    cboMoney->SetDataSource(DataSource1);
    cboMoney->SetDataField(QStringLiteral("MONEY"));
    // An empty money box stores no value; other texts were checked by CheckMoneyText.
    cboMoney->DataLink()->OnUpdateData = [this] {
        const QString text = TBoundControlUtils::NumberText(cboMoney->currentText());
        if (text.isEmpty())
            cboMoney->Field()->Clear();
        else
            cboMoney->Field()->SetAsInteger(text.toInt());
    };
    // The empty entries are blank rows that part the amounts into groups. Picking one empties the
    // box, which CheckMoneyText then refuses.
    cboMoney->SetItems({ QString(), QStringLiteral("0"), QString(), QStringLiteral("100"), QStringLiteral("200"),
        QStringLiteral("500"), QString(), QStringLiteral("600"), QStringLiteral("800"), QStringLiteral("1000"),
        QString(), QStringLiteral("1200"), QStringLiteral("1500"), QStringLiteral("2000") });

    lblOccurrenceDateTime = rightLabel(client, QStringLiteral("接收红包时间"), 96, 144, 72);
    lblOccurrenceDateTime->setObjectName(QStringLiteral("lblOccurrenceDateTime"));
    DBDateTimePicker1 = new TDBDateTimePicker(client);
    DBDateTimePicker1->setObjectName(QStringLiteral("DBDateTimePicker1"));
    DBDateTimePicker1->setGeometry(104, 140, 217, 22);
    DBDateTimePicker1->SetDataSource(DataSource1);
    DBDateTimePicker1->SetDataField(QStringLiteral("BUSINESSDATETIME"));
    btnToday1 = blueButton(client, QStringLiteral("btnToday1"), QStringLiteral("今天"), 328, 140);
    btnToday2 = blueButton(client, QStringLiteral("btnToday2"), QStringLiteral("昨天"), 372, 140);
    btnToday3 = blueButton(client, QStringLiteral("btnToday3"), QStringLiteral("前天"), 416, 140);

    rightLabel(client, QStringLiteral("备注"), 98, 172);
    DBMemo1 = new TDBMemo(client);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setGeometry(104, 168, 357, 137);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->SetDataSource(DataSource1);
    DBMemo1->SetDataField(QStringLiteral("REMARK"));

    setTabOrder(cboFriendName, cboReason);
    setTabOrder(cboReason, cboMoney);
    setTabOrder(cboMoney, DBDateTimePicker1);
    setTabOrder(DBDateTimePicker1, DBMemo1);

    connect(btnNewFriend, &QToolButton::clicked, this, &TDlgRedPacketInOut::btnNewFriendClick);
    connect(btnModifyFriend, &QToolButton::clicked, this, &TDlgRedPacketInOut::btnModifyFriendClick);
    connect(btnToday1, &QToolButton::clicked, this, [this] { SetDayBack(0); });
    connect(btnToday2, &QToolButton::clicked, this, [this] { SetDayBack(1); });
    connect(btnToday3, &QToolButton::clicked, this, [this] { SetDayBack(2); });
    // Connected only once btnModifyFriend and lblFriendHistory exist, because UpdateFriendButtons
    // uses both and filling the box below can already set off the signal.
    connect(cboFriendName, &QComboBox::currentIndexChanged, this, &TDlgRedPacketInOut::UpdateFriendButtons);

    TRedPacketFriendComboBox::FillCbo(cboFriendName);
    new TRedPacketFriendCompleter(cboFriendName);
    // Called directly as well, since the signal comes only when the index changes and an empty
    // friend list may leave it as it was.
    UpdateFriendButtons();
    cboFriendName->setFocus();
}

void TDlgRedPacketInOut::SetDirection(bool AIsIn)
{
    setWindowTitle(AIsIn ? QStringLiteral("收红包") : QStringLiteral("发红包"));
    lblMoney->setText(AIsIn ? QStringLiteral("接收红包金额") : QStringLiteral("发送红包金额"));
    lblOccurrenceDateTime->setText(AIsIn ? QStringLiteral("接收红包时间") : QStringLiteral("发送红包时间"));
    // The proposed reasons differ by direction, so they are replaced along with the texts.
    cboReason->SetItems(TRedPacketInOutReasonComboBox::Reasons(AIsIn));
}

bool TDlgRedPacketInOut::Init_ForAdd(int AFriendID, const QString &AReason, bool AIsIn)
{
    if (!OpenForAdd(InOutTable, KeyName))
        return false;
    // The direction comes before the field values, so the matching reasons are already listed when
    // Reason is written.
    SetDirection(AIsIn);
    TDbDataSet *ds = FDataSet();
    ds->FieldByName(QStringLiteral("FriendID"))->SetAsInteger(AFriendID);
    // An unknown friend, such as 0 from a caller without one, falls back to the first in the list.
    // The row still holds AFriendID at this point; saving replaces it with the friend picked in
    // the box.
    if (!cboFriendName->SelectKey(AFriendID) && cboFriendName->count() > 0)
        cboFriendName->setCurrentIndex(0);
    ds->FieldByName(QStringLiteral("IsIn"))->SetAsInteger(AIsIn ? 1 : 0);
    // A reason given by the caller wins over the one remembered from the last save.
    ds->FieldByName(QStringLiteral("Reason"))->SetAsString(AReason.isEmpty() ? LastReason : AReason);
    // The remembered day helps when several records of one occasion are entered in a row; the
    // first add of a run gets today.
    const QDate day = LastDay.isValid() ? LastDay : TClock::Now().date();
    ds->FieldByName(QStringLiteral("BusinessDateTime"))->SetAsDateTime(QDateTime(day, QTime(0, 0)));
    UpdateFriendButtons();
    return true;
}

bool TDlgRedPacketInOut::Init_ForModify(int AInOutID)
{
    if (!OpenForModify(InOutTable, KeyName, AInOutID))
        return false;
    TDbDataSet *ds = FDataSet();
    // A missing row, or an IsIn other than 1, is treated as sent.
    const bool isIn = !ds->IsEmpty() && ds->FieldByName(QStringLiteral("IsIn"))->AsInteger() == 1;
    SetDirection(isIn);
    // Kept aside because the friend box cannot hold a friend it does not list; FriendToStore falls
    // back on this value.
    FStoredFriendID = ds->IsEmpty() ? 0 : ds->FieldByName(QStringLiteral("FriendID"))->AsInteger();
    // A record of a deleted friend shows no friend rather than someone else's name, and keeps
    // its friend unless the user picks one.
    if (!cboFriendName->SelectKey(FStoredFriendID))
        cboFriendName->setCurrentIndex(-1);
    // Has to follow SetDirection, which sets a title of its own.
    setWindowTitle(QStringLiteral("修改"));
    UpdateFriendButtons();
    return true;
}

void TDlgRedPacketInOut::UpdateFriendButtons()
{
    // Without a friend picked there is nothing to modify, and the history label is given the same
    // key so that both match the box.
    btnModifyFriend->setEnabled(cboFriendName->SelectedKey() > 0);
    lblFriendHistory->SetFriendID(cboFriendName->SelectedKey());
}

void TDlgRedPacketInOut::btnOKClick()
{
    // The checks stop at the first that fails, so the user gets one message at a time and the
    // focus lands on the control it is about.
    if (!CheckFriend() || !CheckMoneyText() || !CheckDay()) {
        // With mrNone and without the base handler, this click saves nothing and the user can
        // correct the input.
        SetModalResult(mrNone);
        return;
    }
    TBaseDlgOKCancel_ForAddModify::btnOKClick();
}

void TDlgRedPacketInOut::ShowValueProblem(const QLabel *ALabel, const QString &AValue, const QString &AProblem)
{
    // The three texts go in through a single arg call, so a typed "%3" is shown as it is and not
    // taken for a place to fill.
    TProcedure::MsgBox(this,
        QStringLiteral("出现错误提示，内容如下：#13#10#13#10“%1”的值“%2”%3。").arg(ALabel->text(), AValue, AProblem),
        MB_ERROR, QStringLiteral("错误提示"));
}

bool TDlgRedPacketInOut::CheckDay()
{
    // The picker shows the row's day (or the day just picked); a new or changed record must
    // keep to the days the lists show under "全部".
    const QDate day = DBDateTimePicker1->date();
    if (TxDateTime::IsInAllDays(TxDateTime::DayStart(day)))
        return true;
    ShowValueProblem(lblOccurrenceDateTime, day.toString(QStringLiteral("yyyy-MM-dd")),
        QStringLiteral("超出了允许的范围（%1）").arg(TxDateTime::AllDaysText()));
    // The day is focused and selected so that the next input replaces it.
    DBDateTimePicker1->setFocus();
    DBDateTimePicker1->selectAll();
    return false;
}

void TDlgRedPacketInOut::ShowInputWarning(QWidget *AControl, const QString &AText)
{
    TProcedure::MsgBox(this, AText, MB_WARNING, QStringLiteral("提示"));
    AControl->setFocus();
}

int TDlgRedPacketInOut::FriendToStore() const
{
    // Modify mode: a record whose friend is no longer listed keeps that friend.
    const int selected = cboFriendName->SelectedKey();
    // Say the stored friend 7 was deleted: the box gives 0, so a modification stores 7 again. In
    // an add the 0 is returned and CheckFriend refuses it.
    return selected == 0 && IsModifyMode() ? FStoredFriendID : selected;
}

bool TDlgRedPacketInOut::CheckFriend()
{
    if (FriendToStore() > 0)
        return true;
    ShowInputWarning(cboFriendName, QStringLiteral("请选择亲友"));
    return false;
}

bool TDlgRedPacketInOut::CheckMoneyText()
{
    const QString typed = cboMoney->currentText().trimmed();
    // Blanks alone count as no input and get a plain request for an amount instead of a number
    // error.
    if (typed.isEmpty()) {
        ShowInputWarning(cboMoney, QStringLiteral("请输入金额"));
        return false;
    }
    const QString text = TBoundControlUtils::NumberText(typed);
    // Accepts an optional sign and digits only, so 12.5 is turned down as not whole before its
    // size matters.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    bool fits = false;
    const qlonglong value = text.toLongLong(&fits, 10);
    QString warning;
    QString problem;
    // The order decides the message. -5 and 0 must be above 0, and so must a negative number too
    // long for 64 bits, because its minus sign is looked at before fits. 2147483647 passes;
    // 2147483648 and a 30-digit number are out of range. The limit is that of the 32-bit integer
    // in which the money box stores the amount.
    if (!wholeNumber.match(text).hasMatch())
        problem = QStringLiteral("不是整数，金额只能填写整数");
    else if (text.startsWith(QLatin1Char('-')) || (fits && value == 0))
        warning = QStringLiteral("金额必须大于0");
    else if (!fits || value > std::numeric_limits<qint32>::max()) // also digits beyond 64 bits
        problem = QStringLiteral("超出了允许的范围（1 到 %1）").arg(std::numeric_limits<qint32>::max());
    if (warning.isEmpty() && problem.isEmpty())
        return true;
    if (!warning.isEmpty())
        ShowInputWarning(cboMoney, warning);
    else
        ShowValueProblem(lblMoney, typed, problem);
    // ShowValueProblem does not move the focus as ShowInputWarning does, so it is set here for
    // both.
    cboMoney->setFocus();
    if (QLineEdit *edit = cboMoney->lineEdit())
        edit->selectAll();
    return false;
}

void TDlgRedPacketInOut::RememberRunValues()
{
    // The values come from the controls and not from the row, so they are what the user sees at
    // that moment.
    LastReason = cboReason->currentText();
    LastDay = DBDateTimePicker1->date();
}

void TDlgRedPacketInOut::EditRow()
{
    // An EDbError from Edit is dropped here, and the callers go on to write their fields.
    try {
        FDataSet()->Edit();
    } catch (const EDbError &) { }
}

void TDlgRedPacketInOut::CutDayAndTakeFriend()
{
    TDbDataSet *ds = FDataSet();
    // The friend is taken from the box because the bound field follows only when the box is left,
    // and because a friend no longer listed has to be kept.
    ds->FieldByName(QStringLiteral("FriendID"))->SetAsInteger(FriendToStore());
    TDbField *day = ds->FieldByName(QStringLiteral("BusinessDateTime"));
    // Records are stored by day: the 3rd at 14:20 becomes the 3rd at 00:00. A null day stays null.
    if (!day->IsNull())
        day->SetAsDateTime(QDateTime(day->AsDateTime().date(), QTime(0, 0)));
}

bool TDlgRedPacketInOut::Save_ForAdd()
{
    RememberRunValues();
    // The row has to be in edit state before its fields are written.
    EditRow();
    TDbDataSet *ds = FDataSet();
    // The key is requested only now, so a cancelled add asks for none.
    ds->FieldByName(KeyName)->SetAsInteger(AnyDB->GetNextKeyID(InOutTable, KeyName));
    CutDayAndTakeFriend();
    return Sub_Post();
}

bool TDlgRedPacketInOut::Save_ForModify()
{
    RememberRunValues();
    EditRow();
    // Only the friend and the day are written by hand; the key and the direction of the record
    // stay as stored.
    CutDayAndTakeFriend();
    return Sub_Post();
}

void TDlgRedPacketInOut::SetDayBack(int ADays)
{
    EditRow();
    // Yesterday's button at 14:20 writes yesterday 14:20; the time is cut off at saving by
    // CutDayAndTakeFriend.
    FDataSet()->FieldByName(QStringLiteral("BusinessDateTime"))->SetAsDateTime(TClock::Now().addDays(-ADays));
}

void TDlgRedPacketInOut::RefillFriends()
{
    // The shared list is read first so that the box is filled with the friends as they are now.
    // Both callers select their friend again afterwards, as the refill is not told which one was
    // picked.
    RedPacketFriendList->LoadRecords_All();
    TRedPacketFriendComboBox::FillCbo(cboFriendName);
}

void TDlgRedPacketInOut::btnNewFriendClick()
{
    // Group 0 makes the friend dialog propose the group last saved by an add.
    const int newID = TDlgRedPacketFriend_UI::Show_ForAdd(this, 0);
    // After a cancel the row and the friend box stay as they are.
    if (newID < 1)
        return;
    RefillFriends();
    EditRow();
    // Row and box are both set: the row for the bound controls, the box because FriendToStore
    // reads the friend from there.
    FDataSet()->FieldByName(QStringLiteral("FriendID"))->SetAsInteger(newID);
    cboFriendName->SelectKey(newID);
    UpdateFriendButtons();
}

void TDlgRedPacketInOut::btnModifyFriendClick()
{
    // The friend shown in the list, which the row takes only when the list is left.
    const int friendID = cboFriendName->SelectedKey();
    if (friendID <= 0)
        return;
    // A cancelled change leaves the list, the row and the box alone.
    if (!TDlgRedPacketFriend_UI::Show_ForModify(this, friendID))
        return;
    RefillFriends();
    EditRow();
    // Picking the friend in the box may not have reached the row yet, so the key is written along
    // with the refreshed name.
    FDataSet()->FieldByName(QStringLiteral("FriendID"))->SetAsInteger(friendID);
    cboFriendName->SelectKey(friendID);
    UpdateFriendButtons();
}

int TDlgRedPacketInOut_UI::Show_ForAdd(QWidget *AOwner, int AFriendID, const QString &AReason, bool AIsIn)
{
    std::unique_ptr<TDlgRedPacketInOut> dlg(new TDlgRedPacketInOut(AOwner));
    // A row that could not be opened gives 0 like a cancel, and the unique_ptr destroys the
    // unshown dialog.
    if (!dlg->Init_ForAdd(AFriendID, AReason, AIsIn))
        return 0;
    return dlg->ExecForAdd();
}

bool TDlgRedPacketInOut_UI::Show_ForModify(QWidget *AOwner, int AInOutID)
{
    std::unique_ptr<TDlgRedPacketInOut> dlg(new TDlgRedPacketInOut(AOwner));
    // False therefore stands for a failed opening as well as for a run that did not end in a save.
    if (!dlg->Init_ForModify(AInOutID))
        return false;
    return dlg->ExecForModify();
}

void TDlgRedPacketInOut::FormActivate()
{
    // Only the first activation raises the window: two dialogs raising each other on every
    // activation would never let the user's input through.
    TBaseDlgOKCancel_ForAddModify::FormActivate();
    IsFirstActive = false;
}
