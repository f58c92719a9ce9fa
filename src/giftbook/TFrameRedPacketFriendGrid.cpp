/*
 * Shows the friends in a grid and runs adding, modifying, deleting and searching on them. Each
 * loader follows the same path: it sets or clears FLastWhere, closes the dataset, writes a new
 * statement into AnyDB and opens it with Sub_Base_OpenPending. FLastWhere outlives the load and
 * tells Sub_AddRecord which group a new friend should start in. The commands sit on the toolbar
 * buttons; after a successful dialog the list is read again, and after a deletion the shared
 * friend list in memory is reloaded too.
 */
#include "giftbook/TFrameRedPacketFriendGrid.h"

#include "core/config/TClassRegistry.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSource.h"
#include "core/giftbook/T006FriendRecordTotals.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/giftbook/T006RedPacketFriendPinyin.h"
#include "core/groups/TGroupList.h"
#include "giftbook/TDlgRedPacketFriend.h"
#include "gui/recycle/TRecycleUndo.h"
#include "gui/views/TDataSetTranslator.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

MINIAPPS_REGISTER_CLASS(TFrameRedPacketFriendGrid);

namespace {
const QString SelectLine = QStringLiteral("select * from t_006_RedPacket_Friend");
} // namespace

TFrameRedPacketFriendGrid::TFrameRedPacketFriendGrid(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    QueryFriend = new TDbDataSet(this);
    QueryFriend->setObjectName(QStringLiteral("QueryFriend"));
    QueryFriend->SetSQLText(QStringLiteral("select * from T_006_RedPacket_Friend"));
    QueryFriend->AddField(QStringLiteral("FRIENDID"), TFieldType::ftInteger)->SetRequired(true);
    // Fields().last() is the field added by the line above, so the two lines must stay together; a
    // field added between them would be marked as the key instead.
    QueryFriend->Fields().last()->SetIsKey(true);
    QueryFriend->AddField(QStringLiteral("GROUPID"), TFieldType::ftInteger);
    QueryFriend->AddField(QStringLiteral("FRIENDNAME"), TFieldType::ftString, 50);
    QueryFriend->AddField(QStringLiteral("FRIENDADDRESS"), TFieldType::ftString, 100);
    QueryFriend->AddField(QStringLiteral("REMARK"), TFieldType::ftString, 500);
    QueryFriend->AddField(QStringLiteral("FRIENDPHONENUMBERS"), TFieldType::ftString, 100);
    // The table stores just the group's number. This field has no column behind it and is filled
    // row by row in QueryFriendCalcFields.
    QueryFriend->AddCalcField(QStringLiteral("Calc_GroupName"), TFieldType::ftString, 50);
    // Listed by name whatever the statement orders by.
    QueryFriend->SetIndexFieldNames(QStringLiteral("FriendName"));
    QueryFriend->OnCalcFields = [this](TDbDataSet *ds) { QueryFriendCalcFields(ds); };

    DataSource1 = new TDbDataSource(this, QueryFriend);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSetTranslator1 = new TDataSetTranslator(this);
    DataSetTranslator1->setObjectName(QStringLiteral("DataSetTranslator1"));
    // An entry gives field, caption, width and alignment, and the two id fields are listed by name
    // alone. The group appears through its calculated name, as the number would tell the user
    // nothing.
    DataSetTranslator1->LangStrings1 = QStringList {
        QStringLiteral("FRIENDID"),
        QStringLiteral("GROUPID"),
        QStringLiteral("FRIENDNAME,亲友姓名,25,left"),
        QStringLiteral("Calc_GroupName,分组,20,center"),
        QStringLiteral("FRIENDADDRESS,地址,30,left"),
        QStringLiteral("FRIENDPhoneNumbers,电话,20,left"),
        QStringLiteral("REMARK,备注,40,left"),
    };

    btnAdd = AddToolButton(QStringLiteral("btnAdd"), QStringLiteral("添加亲友"), btnBaseSearch);
    btnModify = AddToolButton(QStringLiteral("btnModify"), QStringLiteral("修改"), btnBaseSearch);
    btnDelete = AddToolButton(QStringLiteral("btnDelete"), QStringLiteral("删除"), btnBaseSearch);
    btnBaseSearch->setVisible(true);

    // The object name is set along with the caption so the action can be found by name, and the
    // frame owns the action.
    auto action = [this](const char *AName, const QString &ACaption) {
        auto *a = new QAction(ACaption, this);
        a->setObjectName(QLatin1String(AName));
        return a;
    };
    ActionAdd = action("ActionAdd", QStringLiteral("增加"));
    ActionModify = action("ActionModify", QStringLiteral("修改"));
    ActionDelete = action("ActionDelete", QStringLiteral("删除"));
    ActionRefresh = action("ActionRefresh", QStringLiteral("刷新"));
    // The menu runs the commands of the toolbar.
    connect(ActionAdd, &QAction::triggered, btnAdd, &QToolButton::click);
    connect(ActionModify, &QAction::triggered, btnModify, &QToolButton::click);
    connect(ActionDelete, &QAction::triggered, btnDelete, &QToolButton::click);
    connect(ActionRefresh, &QAction::triggered, btnBaseRefresh, &QToolButton::click);
    connect(btnAdd, &QToolButton::clicked, this, [this] { Sub_AddRecord(); });
    connect(btnModify, &QToolButton::clicked, this, [this] { Sub_ModifyRecord(); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { Sub_DeleteRecord(); });
    connect(btnSearchOK, &QToolButton::clicked, this, &TFrameRedPacketFriendGrid::btnSearchOKClick);

    PopupMenuRight = new QMenu(this);
    PopupMenuRight->setObjectName(QStringLiteral("PopupMenuRight"));
    PopupMenuRight->addAction(ActionAdd);
    PopupMenuRight->addAction(ActionModify);
    PopupMenuRight->addAction(ActionDelete);
    PopupMenuRight->addSeparator();
    PopupMenuRight->addAction(ActionRefresh);
    // The undo command in the menu works on what the next connection supplies: when the base class
    // reports a deletion, the id of its recycle bin item is pushed for this frame.
    TRecycleUndo::AddToMenu(PopupMenuRight, this);
    connect(this, &TBaseFrameDataGrid::DeletedToRecycleBin, this,
        [this](int AItemID) { TRecycleUndo::Push(this, AItemID); });

    // Runs after the dataset, the translator and the buttons have been created. The table and key
    // names below have to match the table the loaders select from, since the base class handles
    // deletion without a statement from here.
    AfterConstruction();
    F_TableName = QStringLiteral("t_006_RedPacket_Friend");
    F_KeyFieldName = QStringLiteral("FriendID");
    F_DoubleClickButton = btnModify;
}

// The name comes from the group list in memory, so no join is needed and the loaders can keep to
// one plain table. Without a group list the name is left empty.
void TFrameRedPacketFriendGrid::QueryFriendCalcFields(TDbDataSet *ADataSet)
{
    ADataSet->FieldByName(QStringLiteral("Calc_GroupName"))
        ->SetAsString(GroupList
                ? GroupList->GetGroupName_ByGroupID(ADataSet->FieldByName(QStringLiteral("GroupID"))->AsInteger())
                : QString());
}

// Forgetting the last group matters for adding: after this load a new friend starts in the group
// given by GetCurrentGroupID, not in one listed earlier.
bool TFrameRedPacketFriendGrid::LoadRecords_All()
{
    FLastWhere.Clear();
    CloseDataSetAndDelay100ms();
    AnyDB->ClearSqlTextAndParams();
    AnyDB->SetSqlText(SelectLine);
    return Sub_Base_OpenPending();
}

// The group is remembered before the load, so a friend added to this list is offered the same
// group.
bool TFrameRedPacketFriendGrid::LoadRecords_ByGroupID(int AGroupID)
{
    FLastWhere.SetGroupID(AGroupID);
    CloseDataSetAndDelay100ms();
    AnyDB->ClearSqlTextAndParams();
    AnyDB->SetSqlText(SelectLine);
    // The statement text has no where clause here; the restriction to the group comes from this
    // parameter.
    AnyDB->AddWhereParam(QStringLiteral("GroupID"), AGroupID);
    return Sub_Base_OpenPending();
}

// A blank key lists everybody. Otherwise the statement is put together from pieces, the last of
// them optional.
bool TFrameRedPacketFriendGrid::LoadRecords_ByKey(const QString &AKey)
{
    ClearLastWhereAndTextColor();
    const QString key = AKey.trimmed();
    if (key.isEmpty())
        return LoadRecords_All();
    CloseDataSetAndDelay100ms();
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddSqlText(QStringLiteral("Select * from t_006_RedPacket_Friend"));
    // A condition that holds for every row gives the pieces below something to attach to with
    // "and" or "or".
    AnyDB->AddSqlText(QStringLiteral("where 1=1"));
    AnyDB->AddSQLText_And_Likes(QStringLiteral("FriendName,FriendAddress,FriendPhoneNumbers,Remark,,"), key);
    // And the friends whose names the key spells in pinyin ("ln" for 李娜).
    const QString pinyin = T006RedPacketFriendPinyin::SqlOrFriendIDIn(T006RedPacketFriendPinyin::FriendIDs_ByKey(key));
    // The extra piece starts with "or". As "and" binds tighter in SQL, a friend is listed if
    // either the text matches or the pinyin does. When the pinyin finds nobody the piece is empty
    // and is left out.
    if (!pinyin.isEmpty())
        AnyDB->AddSqlText(pinyin);
    AnyDB->AddSqlText(QStringLiteral("order by FriendID"));
    return Sub_Base_OpenPending();
}

int TFrameRedPacketFriendGrid::Sub_AddRecord()
{
    // After loading group 7 the new friend is offered group 7. After a search or a full load no
    // group is remembered, and GetCurrentGroupID decides.
    const int groupID = FLastWhere.GetGroupID() > 0 ? FLastWhere.GetGroupID() : GetCurrentGroupID();
    const int newID = TDlgRedPacketFriend_UI::Show_ForAdd(this, groupID);
    // An id of 0 or less means nothing was added, so the list and its position stay untouched. The
    // caller gets the same value back.
    if (newID > 0)
        RefreshAllRecords_LocateNew(newID);
    return newID;
}

// The result tells whether there was a record to edit, not whether it was changed: closing the
// dialog without saving still gives true, but skips the reload.
bool TFrameRedPacketFriendGrid::Sub_ModifyRecord()
{
    if (Check_IsNoRecords())
        return false;
    if (TDlgRedPacketFriend_UI::Show_ForModify(this, GetCurrentFriendID()))
        RefreshAllRecords_Default();
    return true;
}

bool TFrameRedPacketFriendGrid::Sub_DeleteRecord()
{
    // Ends here if the base class did not delete, so the friend list in memory is reloaded only
    // after a real deletion.
    if (!Sub_Base_Delete(QStringLiteral("FriendName")))
        return false;
    // The records of the deleted friend show no name from now on, not only after a restart.
    RedPacketFriendList->LoadRecords_All();
    return true;
}

// Built from the current row, so it names the right friend only while that row is still the
// current one.
QString TFrameRedPacketFriendGrid::RecycleLabel() const
{
    return QStringLiteral("亲友“%1”").arg(GetCurrentFriendName());
}

// The totals are read for this friend when the question is asked, so they include records entered
// since the list was loaded.
QString TFrameRedPacketFriendGrid::DeleteQuestionNote() const
{
    return T006FriendRecordTotals::Read(GetCurrentFriendID()).Text(GetCurrentFriendName());
}

// Searching with an empty or blank box is the way back to the full list.
void TFrameRedPacketFriendGrid::btnSearchOKClick()
{
    const QString key = cboKey->currentText().trimmed();
    if (key.isEmpty())
        LoadRecords_All();
    else
        LoadRecords_ByKey(key);
}
