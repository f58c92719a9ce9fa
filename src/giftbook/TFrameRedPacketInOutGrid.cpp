/*
 * Lists the red packets received and given, with reason and amount split into a column pair for
 * each direction, and runs adding, modifying, deleting, searching and printing on them. Most
 * loaders hand their lines and parameters to OpenLines and then note in FLastLoad what was loaded.
 * Sub_AddRecord relies on that note: ShowNewRecordInPlace uses it to decide whether a saved record
 * belongs in the list, and puts it at its sorted place without reading the list again. Where that
 * is not possible the list is reloaded. FLastWhere separately keeps the friend that a new record
 * starts with.
 */
#include "giftbook/TFrameRedPacketInOutGrid.h"

#include "core/config/TClassRegistry.h"
#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSource.h"
#include "core/db/TDbField.h"
#include "core/db/TEntity_006_RedPacketInOut.h"
#include "core/giftbook/T006RedPacketFriend.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/giftbook/T006RedPacketFriendPinyin.h"
#include "core/giftbook/TRedPacketInOutDataSet.h"
#include "core/print/TGiftBookPrintRows.h"
#include "core/util/TProcedure.h"
#include "giftbook/TDlgBusinessRecords.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "giftbook/print/TDlgPrintGiftBook.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TToolButtonShortcut.h"
#include "gui/recycle/TRecycleUndo.h"
#include "gui/views/TDataSetTranslator.h"
#include "gui/views/TTableChangeCounter.h"
#include "gui/views/TxDateTime.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSet>
#include <QToolButton>

MINIAPPS_REGISTER_CLASS(TFrameRedPacketInOutGrid);

namespace {
const QString SelectLine = QStringLiteral("select * from t_006_RedPacket_InOut");
// The id settles the order of records with the same time. ShowNewRecordInPlace repeats this order
// in its own comparison, so the two must be changed together, or new rows would land in the wrong
// place.
const QString OrderLine = QStringLiteral("order by BusinessDateTime, InOutID");
} // namespace

TFrameRedPacketInOutGrid::TFrameRedPacketInOutGrid(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
{
    QueryRedPacketIn = new TDbDataSet(this);
    QueryRedPacketIn->setObjectName(QStringLiteral("QueryRedPacketIn"));
    QueryRedPacketIn->SetSQLText(QStringLiteral("select * from T_006_RedPacket_InOut"));
    // One stored reason and one stored amount are spread over two pairs of calculated fields, so
    // received and given money get columns and sums of their own.
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_FriendName"), TFieldType::ftString, 100);
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_InReason"), TFieldType::ftString, 50);
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_OutReason"), TFieldType::ftString, 50);
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_InMoney"), TFieldType::ftInteger);
    QueryRedPacketIn->AddCalcField(QStringLiteral("Calc_OutMoney"), TFieldType::ftInteger);
    QueryRedPacketIn->AddField(QStringLiteral("INOUTID"), TFieldType::ftInteger)->SetRequired(true);
    // The fields are kept in FCalc because the calculation runs for each row, and looking them up
    // by name there would be repeated work. They belong to QueryRedPacketIn and are valid for that
    // dataset alone.
    FCalc.FriendID = QueryRedPacketIn->AddField(QStringLiteral("FRIENDID"), TFieldType::ftInteger);
    FCalc.Reason = QueryRedPacketIn->AddField(QStringLiteral("REASON"), TFieldType::ftString, 50);
    FCalc.Money = QueryRedPacketIn->AddField(QStringLiteral("MONEY"), TFieldType::ftInteger);
    QueryRedPacketIn->AddField(QStringLiteral("REMARK"), TFieldType::ftString, 500);
    FCalc.IsIn = QueryRedPacketIn->AddField(QStringLiteral("ISIN"), TFieldType::ftSmallint);
    QueryRedPacketIn->AddField(QStringLiteral("BUSINESSDATETIME"), TFieldType::ftDateTime);
    FCalc.FriendName = QueryRedPacketIn->FieldByName(QStringLiteral("Calc_FriendName"));
    FCalc.InReason = QueryRedPacketIn->FieldByName(QStringLiteral("Calc_InReason"));
    FCalc.OutReason = QueryRedPacketIn->FieldByName(QStringLiteral("Calc_OutReason"));
    FCalc.InMoney = QueryRedPacketIn->FieldByName(QStringLiteral("Calc_InMoney"));
    FCalc.OutMoney = QueryRedPacketIn->FieldByName(QStringLiteral("Calc_OutMoney"));
    QueryRedPacketIn->OnCalcFields = [this](TDbDataSet *ds) { QueryRedPacketInCalcFields(ds); };

    DataSource1 = new TDbDataSource(this, QueryRedPacketIn);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSetTranslator1 = new TDataSetTranslator(this);
    DataSetTranslator1->setObjectName(QStringLiteral("DataSetTranslator1"));
    DataSetTranslator1->LangStrings1 = QStringList {
        QStringLiteral("INID"),
        QStringLiteral("FRIENDID"),
        QStringLiteral("Calc_FriendName,亲友姓名,20,left"),
        QString(),
        QStringLiteral("//REASON,事项,30,center"),
        QString(),
        QStringLiteral("Calc_InReason,收红包事项,20,center"),
        QStringLiteral("Calc_INMONEY,收红包金额,11,center"),
        QString(),
        QString(),
        QStringLiteral("Calc_OutReason,发红包事项,20,center"),
        QStringLiteral("Calc_OutMoney,发红包金额,11,center"),
        QString(),
        QStringLiteral("BusinessDATETIME,时间,11,center,yyyy-mm-dd"),
        QStringLiteral("REMARK,备注,30,left"),
    };

    btnAddIn = AddToolButton(QStringLiteral("btnAddIn"), QStringLiteral("收红包"), btnBaseSearch);
    btnAddOut = AddToolButton(QStringLiteral("btnAddOut"), QStringLiteral("发红包"), btnBaseSearch);
    btnModify = AddToolButton(QStringLiteral("btnModify"), QStringLiteral("修改"), btnBaseSearch);
    btnDelete = AddToolButton(QStringLiteral("btnDelete"), QStringLiteral("删除"), btnBaseSearch);
    btnPrintGiftBook = AddToolButton(QStringLiteral("btnPrintGiftBook"), QStringLiteral("打印礼簿"), btnBaseSearch);

    auto action = [this](const char *AName, const QString &ACaption) {
        auto *a = new QAction(ACaption, this);
        a->setObjectName(QLatin1String(AName));
        return a;
    };
    Action_AddIn = action("Action_AddIn", QStringLiteral("收红包"));
    Action_AddOut = action("Action_AddOut", QStringLiteral("发红包"));
    Action_Modify = action("Action_Modify", QStringLiteral("修改"));
    Action_Delete = action("Action_Delete", QStringLiteral("删除"));
    Action_Refresh = action("Action_Refresh", QStringLiteral("刷新"));
    Action_ViewRelationsByFriend = action("Action_ViewRelationsByFriend", QStringLiteral("查看红包记录"));
    Action_ViewRelationsByReason = action("Action_ViewRelationsByReason", QStringLiteral("查看红包记录"));
    // The actions hold the commands and the toolbar buttons trigger them, so menu, button and
    // shortcut take the same route. Refresh goes the other way: its action clicks the button of
    // the base class.
    connect(Action_AddIn, &QAction::triggered, this, [this] { Sub_AddRecord(true); });
    connect(Action_AddOut, &QAction::triggered, this, [this] { Sub_AddRecord(false); });
    connect(Action_Modify, &QAction::triggered, this, [this] { Sub_ModifyRecord(); });
    connect(Action_Delete, &QAction::triggered, this, [this] { Sub_Base_Delete(QString()); });
    connect(Action_Refresh, &QAction::triggered, btnBaseRefresh, &QToolButton::click);
    connect(Action_ViewRelationsByFriend, &QAction::triggered, this,
        &TFrameRedPacketInOutGrid::Action_ViewRelationsByFriendExecute);
    connect(Action_ViewRelationsByReason, &QAction::triggered, this,
        &TFrameRedPacketInOutGrid::Action_ViewRelationsByReasonExecute);
    // Entering many gifts in a row: both commands by key too.
    TToolButtonShortcut::Add(btnAddIn, { QKeySequence(Qt::CTRL | Qt::Key_1) });
    TToolButtonShortcut::Add(btnAddOut, { QKeySequence(Qt::CTRL | Qt::Key_2) });
    connect(btnAddIn, &QToolButton::clicked, Action_AddIn, &QAction::trigger);
    connect(btnAddOut, &QToolButton::clicked, Action_AddOut, &QAction::trigger);
    connect(btnModify, &QToolButton::clicked, Action_Modify, &QAction::trigger);
    connect(btnDelete, &QToolButton::clicked, Action_Delete, &QAction::trigger);
    connect(btnSearchOK, &QToolButton::clicked, this, &TFrameRedPacketInOutGrid::btnSearchOKClick);
    connect(btnPrintGiftBook, &QToolButton::clicked, this, [this] { Sub_PrintGiftBook(); });

    PopupMenuRight = new QMenu(this);
    PopupMenuRight->setObjectName(QStringLiteral("PopupMenuRight"));
    PopupMenuRight->addAction(Action_AddIn);
    PopupMenuRight->addAction(Action_AddOut);
    PopupMenuRight->addAction(Action_Modify);
    PopupMenuRight->addAction(Action_Delete);
    PopupMenuRight->addSeparator();
    // These are further names for the same two actions, not new ones. What PopupMenuRightPopup
    // sets on them therefore changes the actions themselves.
    popViewRelations_ByFriend = Action_ViewRelationsByFriend;
    popViewRelations_ByReason = Action_ViewRelationsByReason;
    PopupMenuRight->addAction(popViewRelations_ByFriend);
    PopupMenuRight->addAction(popViewRelations_ByReason);
    PopupMenuRight->addSeparator();
    PopupMenuRight->addAction(Action_Refresh);
    // Captions and enabled states depend on the current row, so they are set just before the menu
    // opens.
    connect(PopupMenuRight, &QMenu::aboutToShow, this, &TFrameRedPacketInOutGrid::PopupMenuRightPopup);
    TRecycleUndo::AddToMenu(PopupMenuRight, this);
    // The id of the recycle bin item is pushed for this frame, which gives the undo command in the
    // menu something to restore.
    connect(this, &TBaseFrameDataGrid::DeletedToRecycleBin, this,
        [this](int AItemID) { TRecycleUndo::Push(this, AItemID); });

    AfterConstruction();
    F_TableName = QStringLiteral("t_006_RedPacket_InOut");
    F_KeyFieldName = QStringLiteral("InOutID");
    F_DoubleClickButton = btnModify;
    // The sums go on the calculated columns, since the stored amount mixes both directions and its
    // sum would mean nothing.
    TDBGridHelper::SetFooterSum(Grid1, QStringLiteral("Calc_InMoney"));
    TDBGridHelper::SetFooterSum(Grid1, QStringLiteral("Calc_OutMoney"));
}

// Works through FCalc and not through the parameter, so it must be attached to QueryRedPacketIn
// only.
void TFrameRedPacketInOutGrid::QueryRedPacketInCalcFields(TDbDataSet *ADataSet)
{
    Q_UNUSED(ADataSet);
    TRedPacketInOutDataSet::Calc_FriendName(FCalc.FriendID, FCalc.FriendName);
    // A value of 1 means received; anything else counts as given. A row with IsIn 1, reason 结婚 and
    // amount 500 gets Calc_InReason 结婚 and Calc_InMoney 500, and its two given fields are not
    // written.
    const bool isIn = FCalc.IsIn->AsInteger() == 1;
    (isIn ? FCalc.InReason : FCalc.OutReason)->SetAsString(FCalc.Reason->AsString());
    (isIn ? FCalc.InMoney : FCalc.OutMoney)->SetValue(FCalc.Money->Value());
}

// Common end of most loaders: the lines make up the statement in the given order, and the
// parameters are then set by the names used in those lines.
bool TFrameRedPacketInOutGrid::OpenLines(const QStringList &ALines, const QList<QPair<QString, QVariant>> &AParams)
{
    // Reset first, so that a load which does not say what it was leaves the kind None, and
    // ShowNewRecordInPlace then declines. For the same reason a caller must set FLastLoad after
    // this call; set before, it would be lost.
    FLastLoad = TLastLoad();
    AnyDB->ClearSqlTextAndParams();
    for (const QString &line : ALines)
        AnyDB->AddSqlText(line);
    for (const auto &p : AParams)
        AnyDB->AddWhereParam(p.first, p.second);
    return Sub_Base_OpenPending();
}

bool TFrameRedPacketInOutGrid::LoadRecords_All()
{
    const bool ok = OpenLines({ SelectLine, OrderLine });
    // Under this kind a new record belongs in the list whatever its values are.
    FLastLoad.Kind = TLoadKind::All;
    return ok;
}

// The start is included and the end is not. With 2024-01-01 and 2024-02-01, both at midnight, a
// record of 31 January 23:59 is listed and one of 1 February 00:00 is not, so adjoining ranges
// share no record.
bool TFrameRedPacketInOutGrid::LoadRecords_ByDateRange(const QDateTime &SS, const QDateTime &EE)
{
    const bool ok
        = OpenLines({ SelectLine, QStringLiteral("where BusinessDateTime>=:SS and BusinessDateTime<:EE"), OrderLine },
            { { QStringLiteral("SS"), SS }, { QStringLiteral("EE"), EE } });
    FLastLoad.Kind = TLoadKind::DateRange;
    // The limits are kept so that ShowNewRecordInPlace can put the same test to a new record.
    FLastLoad.SS = SS;
    FLastLoad.EE = EE;
    return ok;
}

// The range is worked out from the menu item that was clicked. If the sender is not an action or
// gives no range, the method returns before it has touched the list or FLastWhere.
bool TFrameRedPacketInOutGrid::LoadRecords_ByDateRangeMenuItem(QObject *AMenuItemSender)
{
    if (!qobject_cast<QAction *>(AMenuItemSender))
        return false;
    QDateTime SS, EE;
    if (!TxDateTime::Get_SS_EE_ByMenuItem(AMenuItemSender, SS, EE))
        return false;
    FLastWhere.Clear();
    CloseDataSetAndDelay100ms();
    return LoadRecords_ByDateRange(SS, EE);
}

bool TFrameRedPacketInOutGrid::LoadRecords_ByFriendID(int AFriendID)
{
    // The friend is remembered twice for different uses: here as the default friend of the next
    // new record, and in FLastLoad below to decide whether that record belongs in the list.
    FLastWhere.SetFriendID(AFriendID);
    CloseDataSetAndDelay100ms();
    const bool ok = OpenLines({ SelectLine, QStringLiteral("where FriendID=:FriendID"), OrderLine },
        { { QStringLiteral("FriendID"), AFriendID } });
    FLastLoad.Kind = TLoadKind::FriendID;
    FLastLoad.FriendID = AFriendID;
    return ok;
}

// Matches the whole reason and one direction, so gifts received for a wedding are listed apart
// from those given for one.
bool TFrameRedPacketInOutGrid::LoadRecords_ByReason(const QString &AReason, bool AIsIn)
{
    FLastWhere.Clear();
    const bool ok = OpenLines({ SelectLine, QStringLiteral("where Reason=:Reason and IsIn=:IsIn"), OrderLine },
        { { QStringLiteral("Reason"), AReason }, { QStringLiteral("IsIn"), AIsIn ? 1 : 0 } });
    FLastLoad.Kind = TLoadKind::Reason;
    FLastLoad.Reason = AReason;
    FLastLoad.IsIn = AIsIn;
    return ok;
}

// Builds its statement piece by piece and so does not go through OpenLines. A record is found by
// its reason, its remark, its friend's name or the pinyin of that name, joined by "or".
bool TFrameRedPacketInOutGrid::LoadRecords_ByKey(const QString &AKey)
{
    FLastWhere.Clear();
    CloseDataSetAndDelay100ms();
    const QString key = AKey.trimmed();
    if (key.isEmpty())
        return LoadRecords_All();
    // Reason, remark and friend's name all without regard to letter case ("containing" is
    // the engine's case-blind substring test, and reads the rows far faster than Upper/Like).
    // The friends whose names hold the key come from the friend list in memory.
    QStringList friendIDs;
    for (int i = 0; i < RedPacketFriendList->Count(); ++i) {
        const T006RedPacketFriend *f = RedPacketFriendList->Items(i);
        // Entries without a positive id are passed over, as no record could be looked up by them.
        if (f->FriendID > 0 && f->FriendName.contains(key, Qt::CaseInsensitive))
            friendIDs << QString::number(f->FriendID);
    }
    // Done by hand because OpenLines is not used here. The kind Other makes a record added later
    // cause a reload, since this search cannot be repeated on a single row in memory.
    FLastLoad = TLastLoad();
    FLastLoad.Kind = TLoadKind::Other;
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddSqlText(SelectLine);
    AnyDB->AddSqlText(QStringLiteral("where (Reason containing :Key0) or (Remark containing :Key1)"));
    // Firebird limits how many values an "in" list may hold, so a key found in very many names is
    // tested by a subquery instead. Three matches give "FriendID in (4,9,12)"; 1001 matches give
    // the subquery with its own parameter Key2.
    constexpr int MaxListedFriends = 1000;
    if (friendIDs.size() > MaxListedFriends)
        AnyDB->AddSqlText(QStringLiteral(" or (FriendID in (select FriendID from t_006_RedPacket_Friend where "
                                         "FriendName containing :Key2) )"));
    else if (!friendIDs.isEmpty())
        AnyDB->AddSqlText(QStringLiteral(" or (FriendID in (%1) )").arg(friendIDs.join(QLatin1Char(','))));
    // And the records of the friends whose names the key spells in pinyin ("ln" for 李娜).
    QSet<int> byName;
    // Collects the ids already found by name, so the pinyin search below does not list the same
    // friend a second time.
    for (const QString &id : std::as_const(friendIDs))
        byName.insert(id.toInt());
    QList<int> pinyinIDs;
    for (const int id : T006RedPacketFriendPinyin::FriendIDs_ByKey(key))
        if (!byName.contains(id))
            pinyinIDs << id;
    // Added only when there are ids left, so the statement gets no empty list.
    if (!pinyinIDs.isEmpty())
        AnyDB->AddSqlText(T006RedPacketFriendPinyin::SqlOrFriendIDIn(pinyinIDs));
    AnyDB->AddSqlText(OrderLine);
    // The same key is bound under two names, one for each place where the statement uses it.
    AnyDB->AddWhereParam(QStringLiteral("Key0"), key);
    AnyDB->AddWhereParam(QStringLiteral("Key1"), key);
    // The test must stay the same as the one that chose the subquery above, because the statement
    // contains Key2 in that case only.
    if (friendIDs.size() > MaxListedFriends)
        AnyDB->AddWhereParam(QStringLiteral("Key2"), key);
    return Sub_Base_OpenPending();
}

// The condition is put into the statement as it stands, between "where" and the order, so it must
// be a complete condition and not empty. Its values belong in AParams under the names it uses.
bool TFrameRedPacketInOutGrid::LoadRecords_ByCondition(
    const QString &ACondition, const QList<QPair<QString, QVariant>> &AParams)
{
    FLastWhere.Clear();
    CloseDataSetAndDelay100ms();
    const bool ok = OpenLines({ SelectLine, QStringLiteral("where ") + ACondition, OrderLine }, AParams);
    // The condition is free SQL that cannot be tested against one row in memory, so an added
    // record leads to a reload.
    FLastLoad.Kind = TLoadKind::Other;
    return ok;
}

// "first 0" gives a result with the table's columns and no rows, so the dataset is open and empty
// rather than closed.
bool TFrameRedPacketInOutGrid::LoadRecords_NoRecord()
{
    FLastWhere.Clear();
    CloseDataSetAndDelay100ms();
    const bool ok
        = OpenLines({ QStringLiteral("select first 0 * from %1").arg(QStringLiteral("t_006_RedPacket_InOut")) });
    FLastLoad.Kind = TLoadKind::Other;
    return ok;
}

QStringList TFrameRedPacketInOutGrid::ShownTableNames() const
{
    // The friends' names come with the rows.
    return { F_TableName, QStringLiteral("t_006_RedPacket_Friend") };
}

int TFrameRedPacketInOutGrid::Sub_AddRecord(bool AIsIn)
{
    // Counted before the dialog opens, because saving in it changes the table. TakeOwnChange gets
    // this earlier count so that the grid can tell its own new record from changes made elsewhere.
    const quint64 before = TTableChangeCounter::Count(F_TableName);
    const int newID
        = TDlgRedPacketInOut_UI::Show_ForAdd(this, GetLastWhereFriendID_Or_CurrentFriendID(), QString(), AIsIn);
    // No record was added, so the list stays as it is.
    if (newID <= 0)
        return newID;
    // When the row could be put in place, or does not belong in this list, there is nothing to
    // reload. In the other cases the full reload also finds the new record.
    if (ShowNewRecordInPlace(newID))
        TakeOwnChange(F_TableName, before);
    else
        RefreshAllRecords_LocateNew(newID);
    return newID;
}

// Brings the list to the state a reload would give after one added record, without running the
// statement again. False means that the caller has to reload; true means that the list is right,
// even if the record is not in it.
bool TFrameRedPacketInOutGrid::ShowNewRecordInPlace(int ANewID)
{
    TDbDataSet *ds = QueryRedPacketIn;
    // The search below needs the rows exactly as the statement ordered them. A filter hides rows,
    // an index of the dataset sorts them differently, and a row being edited would be disturbed by
    // the insert.
    if (!ds->Active() || ds->IsEditing() || ds->Filtered() || !ds->IndexFieldNames().trimmed().isEmpty())
        return false;
    // For these kinds nothing is stored by which a record could be tested.
    if (FLastLoad.Kind == TLoadKind::None || FLastLoad.Kind == TLoadKind::Other)
        return false;
    TEntity_006_RedPacketInOut row;
    // The record is read back from the database, so the row shows what was stored and not what was
    // typed.
    if (!row.LoadSingleRecord_ByID(
            QStringLiteral("select * from t_006_RedPacket_InOut"), QStringLiteral("InOutID"), ANewID))
        return false;
    // Stays true for the kind All. The other kinds repeat the condition of their loader and must
    // be kept in step with it.
    bool belongs = true;
    switch (FLastLoad.Kind) {
    case TLoadKind::DateRange:
        // The end is excluded here as in the statement; a record exactly at EE is not listed.
        belongs = FLastLoad.SS <= row.BusinessDateTime && row.BusinessDateTime < FLastLoad.EE;
        break;
    case TLoadKind::FriendID:
        belongs = row.FriendID == FLastLoad.FriendID;
        break;
    case TLoadKind::Reason:
        belongs = row.Reason == FLastLoad.Reason && (row.IsIn == 1) == FLastLoad.IsIn;
        break;
    default:
        break;
    }
    if (!belongs) {
        // As after a reload: the record is not listed, the newest row is current.
        ds->Last();
        return true;
    }
    // The rows are in the order of the statement: by day, then by key.
    TDbField *dayField = ds->FieldByName(QStringLiteral("BusinessDateTime"));
    TDbField *keyField = ds->FieldByName(QStringLiteral("InOutID"));
    // Tells whether the listed row sorts behind the new record. For equal times the larger id is
    // the later one.
    auto after = [&](int ARow) {
        const QDateTime day = ds->RowValue(ARow, dayField).toDateTime();
        return day > row.BusinessDateTime
            || (day == row.BusinessDateTime && ds->RowValue(ARow, keyField).toInt() > ANewID);
    };
    // Binary search for the first row behind the new record: rows before lo are not behind it,
    // rows from hi on are. Take 1 March (id 10), 5 March (11), 5 March (12), 9 March (13) and a
    // new record of 5 March with id 14: row 2 is not behind, so lo is 3; row 3 is, so hi is 3. The
    // record goes before row 3.
    int lo = 0, hi = ds->RecordCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (after(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    try {
        if (lo < ds->RecordCount()) {
            // Rows are counted from 0 in the search and from 1 by SetRecNo. Insert puts the new
            // row before the current one, so the row found moves down; if none sorts behind the
            // record, it is appended.
            ds->SetRecNo(lo + 1);
            ds->Insert();
        } else {
            ds->Append();
        }
        // Just the stored fields are copied; the calculated ones follow from them in
        // QueryRedPacketInCalcFields.
        for (const char *name : { "InOutID", "FriendID", "IsIn", "Reason", "Money", "BusinessDateTime", "Remark" })
            ds->FieldByName(QLatin1String(name))->SetValue(row.MemberValue(QLatin1String(name)));
        // The record is already in the database, so Post must change the rows in memory alone;
        // otherwise it would try to store the record a second time. The switch goes back right
        // after, or later edits would not be saved.
        ds->SetUpdatesInMemoryOnly(true);
        ds->Post();
        ds->SetUpdatesInMemoryOnly(false);
    } catch (const EDbError &) {
        // If Post threw, the reset above was skipped and has to be done here. Cancel then drops
        // the half-filled row, and the caller's reload gives a complete list.
        ds->SetUpdatesInMemoryOnly(false);
        if (ds->IsEditing())
            ds->Cancel();
        return false;
    }
    // Confirms that the new record is the current row, as the user expects after adding. If it is
    // not, the caller reloads and locates it.
    return keyField->AsInteger() == ANewID;
}

// An edit can change the day, friend or reason and with it the row's place in the list, so the
// list is read again rather than patched. False covers both an empty list and a dialog that
// reported no change.
bool TFrameRedPacketInOutGrid::Sub_ModifyRecord()
{
    if (Check_IsNoRecords())
        return false;
    if (!TDlgRedPacketInOut_UI::Show_ForModify(this, GetCurrentInOutID()))
        return false;
    RefreshAllRecords_HoldOld();
    return true;
}

bool TFrameRedPacketInOutGrid::Sub_PrintGiftBook()
{
    // Printing takes the rows that are listed, so the last load or search decides what goes into
    // the gift book. An empty list is refused with a message before the dialog is built.
    if (!QueryRedPacketIn->Active() || QueryRedPacketIn->IsEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("列表中没有红包记录，无法打印礼簿。"), MB_WARNING);
        return false;
    }
    TDlgPrintGiftBook dialog(this, TGiftBookPrintRows::FromDataSet(QueryRedPacketIn, true),
        TGiftBookPrintRows::FromDataSet(QueryRedPacketIn, false));
    // How the dialog was closed is not passed on: true means that it was shown, not that something
    // was printed.
    dialog.exec();
    return true;
}

void TFrameRedPacketInOutGrid::PopupMenuRightPopup()
{
    // Without a current row these commands have nothing to act on. Adding and refreshing stay
    // enabled.
    const bool hasRows = QueryRedPacketIn->Active() && !QueryRedPacketIn->IsEmpty();
    Action_Modify->setEnabled(hasRows);
    Action_Delete->setEnabled(hasRows);
    popViewRelations_ByFriend->setEnabled(hasRows);
    popViewRelations_ByReason->setEnabled(hasRows);
    if (hasRows) {
        popViewRelations_ByFriend->setText(QStringLiteral("查看红包记录 <亲友：%1>").arg(GetCurrentFriendName()));
        popViewRelations_ByReason->setText(QStringLiteral("查看红包记录 <事项：%1>").arg(GetCurrentReason()));
    } else {
        // The plain captions are put back, or the menu would go on naming the friend and reason of
        // a row that is no longer listed.
        popViewRelations_ByFriend->setText(QStringLiteral("查看红包记录"));
        popViewRelations_ByReason->setText(QStringLiteral("查看红包记录"));
    }
}

void TFrameRedPacketInOutGrid::Action_ViewRelationsByFriendExecute()
{
    TDlgBusinessRecords_006_UI::Show_ByFriendID(this, GetCurrentFriendID());
}

void TFrameRedPacketInOutGrid::Action_ViewRelationsByReasonExecute()
{
    // The direction is taken from the current row, because a reason is looked up together with it.
    // The dataset is tested first so that the field is not read without a row.
    const bool isIn = QueryRedPacketIn->Active() && !QueryRedPacketIn->IsEmpty()
        && QueryRedPacketIn->FieldByName(QStringLiteral("IsIn"))->AsInteger() == 1;
    TDlgBusinessRecords_006_UI::Show_ByReason(this, GetCurrentReason(), isIn);
}

// A blank box brings back the full list; any other text is trimmed and searched for.
void TFrameRedPacketInOutGrid::btnSearchOKClick()
{
    const QString key = cboKey->currentText().trimmed();
    if (key.isEmpty())
        LoadRecords_All();
    else
        LoadRecords_ByKey(key);
}

// Joins what is known about the current row with spaces, leaving out an empty name, an empty
// reason or a missing date. A row without a name gives, for example, "红包记录“收红包 结婚 500
// 2024-05-01”".
QString TFrameRedPacketInOutGrid::RecycleLabel() const
{
    const TDbDataSet *ds = DataSet();
    // FindField is used with a test for null, so a missing field shortens the label instead of
    // stopping the deletion.
    const TDbField *isIn = ds ? ds->FindField(QStringLiteral("IsIn")) : nullptr;
    const TDbField *money = ds ? ds->FindField(QStringLiteral("Money")) : nullptr;
    const TDbField *day = ds ? ds->FindField(QStringLiteral("BusinessDateTime")) : nullptr;
    QStringList parts;
    const QString name = GetCurrentFriendName();
    if (!name.isEmpty())
        parts << name;
    parts << (isIn && isIn->AsInteger() == 1 ? QStringLiteral("收红包") : QStringLiteral("发红包"));
    if (!GetCurrentReason().isEmpty())
        parts << GetCurrentReason();
    if (money)
        parts << QString::number(money->AsInteger());
    if (day && !day->IsNull())
        parts << day->AsDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    return QStringLiteral("红包记录“%1”").arg(parts.join(QLatin1Char(' ')));
}
