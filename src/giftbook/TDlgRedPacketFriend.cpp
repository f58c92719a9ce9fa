/*
 * Edits one row of the friend table in a dialog. Init_ForAdd or Init_ForModify has to open the row
 * before the dialog is run. Name, address, phone and remark are bound to their fields through
 * DataSource1, but the group box is not, so the Save_ methods copy its choice into GroupID before
 * Sub_Post. The TDlgRedPacketFriend_UI functions go through the whole sequence and read the shared
 * friend list again after a successful save.
 */
#include "giftbook/TDlgRedPacketFriend.h"

#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "gui/groups/TFrameGroupComboBox.h"
#include "gui/views/TDBEdit.h"
#include "gui/views/TDBMemo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

int TDlgRedPacketFriend::LastSavedGroupID = 0;

namespace {
const QString FriendTable = QStringLiteral("t_006_RedPacket_Friend");
const QString KeyName = QStringLiteral("FriendID");
// New keys are above every key in use in both tables, so records of a deleted friend never
// pass to a new one.
const QString KeyTables = QStringLiteral("t_006_RedPacket_Friend\\t_006_RedPacket_InOut");

QLabel *rightLabel(QWidget *AParent, const QString &AText, int ATop)
{
    auto *label = new QLabel(AText, AParent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label ends at 12 + 50 = 62, which leaves 6 pixels to the controls starting at 68.
    label->setGeometry(12, ATop, 50, 16);
    return label;
}
} // namespace

TDlgRedPacketFriend::TDlgRedPacketFriend(QWidget *AOwner)
    : TBaseDlgOKCancel_ForAddModify(AOwner)
{
    FormCreate();
}

void TDlgRedPacketFriend::FormCreate()
{
    setWindowTitle(QStringLiteral("添加亲友/修改/Icon"));
    SetClientSize(443, 299);
    QWidget *client = ClientArea();

    rightLabel(client, QStringLiteral("姓名"), 24);
    lblGroup = rightLabel(client, QStringLiteral("分组"), 52);
    rightLabel(client, QStringLiteral("地址"), 84);
    rightLabel(client, QStringLiteral("电话"), 112);
    rightLabel(client, QStringLiteral("备注"), 140);

    auto bind = [this, client](TDBEdit *AEdit, const QString &AName, const QString &AField, int ATop) {
        AEdit->setObjectName(AName);
        // An edit sits 4 pixels above the top of its label (20 for the label at 24), which brings
        // the 22-pixel edit and the 16-pixel label to nearly the same middle.
        AEdit->setGeometry(68, ATop, 293, 22);
        AEdit->SetDataSource(DataSource1);
        AEdit->SetDataField(AField);
        Q_UNUSED(client);
    };
    EditFriendName = new TDBEdit(client);
    bind(EditFriendName, QStringLiteral("EditFriendName"), QStringLiteral("FRIENDNAME"), 20);
    DBEdit1 = new TDBEdit(client);
    bind(DBEdit1, QStringLiteral("DBEdit1"), QStringLiteral("FRIENDADDRESS"), 80);
    DBEdit2 = new TDBEdit(client);
    bind(DBEdit2, QStringLiteral("DBEdit2"), QStringLiteral("FRIENDPHONENUMBERS"), 108);
    DBMemo1 = new TDBMemo(client);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setGeometry(68, 136, 293, 101);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->SetDataSource(DataSource1);
    DBMemo1->SetDataField(QStringLiteral("REMARK"));

    // Both the label and the name edit are passed in, so they have to be created and placed before
    // this.
    frmGroup = TFrameGroupComboBoxFactory::CreateAt(lblGroup, EditFriendName);
    frmGroup->setObjectName(QStringLiteral("frmGroup"));
    frmGroup->SetCategoryID(1);
    // The group frame is created last, and Qt's default order follows creation. The explicit chain
    // brings it in right after the name, as it appears on the form.
    setTabOrder(EditFriendName, frmGroup->cbo);
    setTabOrder(frmGroup->cbo, frmGroup->btnNew);
    setTabOrder(frmGroup->btnNew, DBEdit1);
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, DBMemo1);
    EditFriendName->setFocus();
}

int TDlgRedPacketFriend::CurrentGroupID() const
{
    return frmGroup->CurrentGroupID();
}

void TDlgRedPacketFriend::SetCurrentGroupID(int AGroupID)
{
    // No group to propose: nothing is picked, rather than the first group of the list.
    if (AGroupID <= 0)
        frmGroup->cbo->setCurrentIndex(-1);
    else
        frmGroup->SetCurrentGroupID(AGroupID);
}

bool TDlgRedPacketFriend::Init_ForAdd(int AGroupID)
{
    if (!OpenForAdd(FriendTable, KeyName))
        return false;
    // With AGroupID 0 and group 3 saved before, group 3 is proposed; with nothing saved yet the
    // value is 0, which leaves the box without a choice.
    SetCurrentGroupID(AGroupID > 0 ? AGroupID : LastSavedGroupID);
    EditFriendName->setFocus();
    return true;
}

bool TDlgRedPacketFriend::Init_ForModify(int AFriendID)
{
    if (!OpenForModify(FriendTable, KeyName, AFriendID))
        return false;
    TDbDataSet *ds = FDataSet();
    // When no row was found, no field is read and 0 clears the group box.
    SetCurrentGroupID(ds->IsEmpty() ? 0 : ds->FieldByName(QStringLiteral("GroupID"))->AsInteger());
    EditFriendName->setFocus();
    return true;
}

void TDlgRedPacketFriend::EditRow()
{
    // An EDbError from Edit ends here and is not shown; the caller carries on with its field
    // writes.
    try {
        FDataSet()->Edit();
    } catch (const EDbError &) { }
}

bool TDlgRedPacketFriend::Save_ForAdd()
{
    LastSavedGroupID = CurrentGroupID();
    EditRow();
    TDbDataSet *ds = FDataSet();
    // The key is asked for at saving and not when the dialog opens, so a cancelled add requests
    // none.
    ds->FieldByName(KeyName)->SetAsInteger(AnyDB->GetNextKeyID(KeyTables, KeyName));
    ds->FieldByName(QStringLiteral("GroupID"))->SetAsInteger(CurrentGroupID());
    return Sub_Post();
}

bool TDlgRedPacketFriend::Save_ForModify()
{
    // The key field stays untouched here: the row keeps its FriendID, by which gift records refer
    // to it.
    EditRow();
    FDataSet()->FieldByName(QStringLiteral("GroupID"))->SetAsInteger(CurrentGroupID());
    return Sub_Post();
}

int TDlgRedPacketFriend_UI::Show_ForAdd(QWidget *AOwner, int AGroupID)
{
    std::unique_ptr<TDlgRedPacketFriend> dlg(new TDlgRedPacketFriend(AOwner));
    // On a failed opening the dialog is destroyed without having been shown, and the caller gets
    // the same 0 as for a cancel.
    if (!dlg->Init_ForAdd(AGroupID))
        return 0;
    const int newID = dlg->ExecForAdd();
    if (newID > 0)
        RedPacketFriendList->LoadRecords_All();
    return newID;
}

bool TDlgRedPacketFriend_UI::Show_ForModify(QWidget *AOwner, int AFriendID)
{
    std::unique_ptr<TDlgRedPacketFriend> dlg(new TDlgRedPacketFriend(AOwner));
    if (!dlg->Init_ForModify(AFriendID))
        return false;
    const bool ok = dlg->ExecForModify();
    // The shared list is read again so that the changed name and group show up there; after a
    // cancel it is still right.
    if (ok)
        RedPacketFriendList->LoadRecords_All();
    return ok;
}

void TDlgRedPacketFriend::FormActivate()
{
    // Only the first activation raises the window: two dialogs raising each other on every
    // activation would never let the user's input through.
    TBaseDlgOKCancel_ForAddModify::FormActivate();
    IsFirstActive = false;
}
