/*
 * Lists one row of sums per friend from a single grouped query and narrows the rows in memory. A
 * load runs in a fixed order: the query opens unfiltered, the group totals are added up from its
 * rows, the filter is applied, and RelationsLoaded tells listeners that both are ready. A new
 * filter repeats only the filter step, so the totals stay as loaded. The calculation, the filter
 * and the totals share the field pointers in FFields, which the constructor sets.
 */
#include "giftbook/TFrameRedPacketRelationsGrid.h"

#include "core/config/TClassRegistry.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSource.h"
#include "core/giftbook/T006RelationsQuery.h"
#include "core/groups/TGroupList.h"
#include "giftbook/TDlgBusinessRecords.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/views/TDataSetTranslator.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>

MINIAPPS_REGISTER_CLASS(TFrameRedPacketRelationsGrid);

// Builds in order: the fields and callbacks, the data source and its captions, then
// AfterConstruction of the base frame, and last the settings that replace what the base frame
// wired up.
TFrameRedPacketRelationsGrid::TFrameRedPacketRelationsGrid(QWidget *AParent)
    : TBaseFrameDataGrid(AParent)
    , FGroupTotals(GroupList)
{
    QueryRelations = new TDbDataSet(this);
    QueryRelations->setObjectName(QStringLiteral("QueryRelations"));
    QueryRelations->SetSQLText(T006RelationsQuery::SqlText());
    // A list of sums: nothing is written back.
    QueryRelations->SetUpdatesInMemoryOnly(true);
    QueryRelations->AddField(QStringLiteral("FRIENDID"), TFieldType::ftInteger)->SetIsKey(true);
    FFields.GroupID = QueryRelations->AddField(QStringLiteral("GROUPID"), TFieldType::ftInteger);
    QueryRelations->AddField(QStringLiteral("FRIENDNAME"), TFieldType::ftString, 50);
    // Not a column of the query: QueryRelationsCalcFields fills it from GROUPID.
    FFields.GroupName = QueryRelations->AddCalcField(QStringLiteral("Calc_GroupName"), TFieldType::ftString, 50);
    FFields.InCount = QueryRelations->AddField(QStringLiteral("INCOUNT"), TFieldType::ftLargeint);
    FFields.InMoney = QueryRelations->AddField(QStringLiteral("INMONEY"), TFieldType::ftLargeint);
    FFields.OutCount = QueryRelations->AddField(QStringLiteral("OUTCOUNT"), TFieldType::ftLargeint);
    FFields.OutMoney = QueryRelations->AddField(QStringLiteral("OUTMONEY"), TFieldType::ftLargeint);
    QueryRelations->AddField(QStringLiteral("BALANCE"), TFieldType::ftLargeint);
    QueryRelations->AddField(QStringLiteral("LASTINDAY"), TFieldType::ftDateTime);
    QueryRelations->AddField(QStringLiteral("LASTINREASON"), TFieldType::ftString, 50);
    QueryRelations->AddField(QStringLiteral("LASTINMONEY"), TFieldType::ftInteger);
    QueryRelations->AddField(QStringLiteral("LASTOUTDAY"), TFieldType::ftDateTime);
    QueryRelations->AddField(QStringLiteral("LASTOUTREASON"), TFieldType::ftString, 50);
    QueryRelations->AddField(QStringLiteral("LASTOUTMONEY"), TFieldType::ftInteger);
    QueryRelations->OnCalcFields = [this](TDbDataSet *ds) { QueryRelationsCalcFields(ds); };
    // Judges a row by its group and its two money sums, and takes effect only while ApplyFilter
    // has filtering switched on.
    QueryRelations->OnFilterRecord = [this](TDbDataSet *) {
        return FFilter.Accepts(FFields.GroupID->AsInteger(), FFields.InMoney->Value().toLongLong(),
            FFields.OutMoney->Value().toLongLong());
    };

    DataSource1 = new TDbDataSource(this, QueryRelations);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSetTranslator1 = new TDataSetTranslator(this);
    DataSetTranslator1->setObjectName(QStringLiteral("DataSetTranslator1"));
    DataSetTranslator1->LangStrings1 = QStringList {
        QStringLiteral("FRIENDID"),
        QStringLiteral("GROUPID"),
        QStringLiteral("FRIENDNAME,亲友姓名,12,left"),
        QStringLiteral("Calc_GroupName,分组,9,center"),
        QStringLiteral("INCOUNT,收红包次数,9,center"),
        QStringLiteral("INMONEY,收红包金额,9,center"),
        QStringLiteral("OUTCOUNT,发红包次数,9,center"),
        QStringLiteral("OUTMONEY,发红包金额,9,center"),
        QStringLiteral("BALANCE,差额(收-发),10,center"),
        QStringLiteral("LASTINDAY,上次收红包,10,center,yyyy-mm-dd"),
        QStringLiteral("LASTINREASON,上次收事项,9,center"),
        QStringLiteral("LASTINMONEY,上次收金额,9,center"),
        QStringLiteral("LASTOUTDAY,上次发红包,10,center,yyyy-mm-dd"),
        QStringLiteral("LASTOUTREASON,上次发事项,9,center"),
        QStringLiteral("LASTOUTMONEY,上次发金额,9,center"),
    };

    Action_ViewRecords = new QAction(QStringLiteral("查看红包记录"), this);
    Action_ViewRecords->setObjectName(QStringLiteral("Action_ViewRecords"));
    connect(Action_ViewRecords, &QAction::triggered, this, &TFrameRedPacketRelationsGrid::Action_ViewRecordsExecute);

    // Listed by name until the user sorts by another column.
    QueryRelations->SetIndexFieldNames(QStringLiteral("FriendName"));

    AfterConstruction();
    // The base slot has to go first, otherwise one click would run both reloads, and the base one
    // does not collect the group totals.
    disconnect(btnBaseRefresh, &QToolButton::clicked, this, &TBaseFrameDataGrid::btnBaseRefreshClick);
    connect(btnBaseRefresh, &QToolButton::clicked, this, &TFrameRedPacketRelationsGrid::ReloadKeepingCurrent);
    F_TableName = QStringLiteral("t_006_RedPacket_InOut");
    F_KeyFieldName = QStringLiteral("FriendID");
    F_DoubleClickAction = Action_ViewRecords;
    // Counts, sums and the balance can be added up over friends; the columns of the last occasion
    // get no footer sum.
    for (const char *name : { "INCOUNT", "INMONEY", "OUTCOUNT", "OUTMONEY", "BALANCE" })
        TDBGridHelper::SetFooterSum(Grid1, QLatin1String(name));
}

QStringList TFrameRedPacketRelationsGrid::ShownTableNames() const
{
    // Friend and group names are shown too, so a renamed friend or group outdates this list just
    // as a new record does.
    return { F_TableName, QStringLiteral("t_006_RedPacket_Friend"), QStringLiteral("t_006_Group") };
}

void TFrameRedPacketRelationsGrid::showEvent(QShowEvent *AEvent)
{
    // Before the base frame's own reload (which would keep the old group totals), and once
    // the showing is done, as the base frame does.
    if (IsChangedElsewhere())
        QTimer::singleShot(0, this, [this] {
            // Asked again because the timer fires later: by then the frame may be hidden, or
            // another reload may have picked up the change.
            if (isVisible() && IsChangedElsewhere())
                ReloadKeepingCurrent();
        });
    TBaseFrameDataGrid::showEvent(AEvent);
}

void TFrameRedPacketRelationsGrid::ReloadKeepingCurrent()
{
    // Taken before the load, which closes the dataset and with it the current row. The search for
    // the friend runs after the filter has been applied again.
    const int friendID = GetCurrentFriendID();
    LoadRecords_All();
    if (friendID > 0 && QueryRelations->Active())
        QueryRelations->Locate(QStringLiteral("FriendID"), friendID);
}

void TFrameRedPacketRelationsGrid::QueryRelationsCalcFields(TDbDataSet *ADataSet)
{
    Q_UNUSED(ADataSet);
    // Without a group list the name is left empty.
    FFields.GroupName->SetAsString(
        GroupList ? GroupList->GetGroupName_ByGroupID(FFields.GroupID->AsInteger()) : QString());
}

bool TFrameRedPacketRelationsGrid::LoadRecords_All()
{
    FLastWhere.SetAll();
    CloseDataSetAndDelay100ms();
    // The group totals are taken over all friends, before the filter chooses among them.
    QueryRelations->SetFiltered(false);
    AnyDB->ClearSqlTextAndParams();
    AnyDB->SetSqlText(T006RelationsQuery::SqlText());
    // The result is only kept for the caller. After a failed opening the steps below still run, so
    // listeners are told and do not go on showing old totals.
    const bool ok = Sub_Base_OpenPending();
    CollectGroupTotals();
    ApplyFilter();
    emit RelationsLoaded();
    return ok;
}

void TFrameRedPacketRelationsGrid::CollectGroupTotals()
{
    // Starts from empty totals, so a reload does not add to the previous ones; a closed dataset
    // leaves them empty.
    FGroupTotals = T006RelationsGroupTotals(GroupList);
    if (!QueryRelations->Active())
        return;
    // Reads by row number instead of stepping through the records. Filtering must be off here,
    // which LoadRecords_All sees to. Two friends of one group with INMONEY 500 and 800 are passed
    // on as two separate sums under the same group key.
    for (int row = 0; row < QueryRelations->RecordCount(); ++row) {
        T006RelationsSums s;
        s.InCount = QueryRelations->RowValue(row, FFields.InCount).toInt();
        s.InMoney = QueryRelations->RowValue(row, FFields.InMoney).toLongLong();
        s.OutCount = QueryRelations->RowValue(row, FFields.OutCount).toInt();
        s.OutMoney = QueryRelations->RowValue(row, FFields.OutMoney).toLongLong();
        FGroupTotals.AddFriend(QueryRelations->RowValue(row, FFields.GroupID).toInt(), s);
    }
}

void TFrameRedPacketRelationsGrid::SetRelationsFilter(const T006RelationsFilter &AFilter)
{
    // Reads nothing from the database. A filter set before the first load is kept and applied by
    // that load.
    FFilter = AFilter;
    ApplyFilter();
}

void TFrameRedPacketRelationsGrid::ApplyFilter()
{
    // Switched off and on, so that a changed filter is applied to the rows again.
    QueryRelations->SetFiltered(false);
    // For the kind All filtering stays off, so every row is listed without asking the filter.
    if (FFilter.Kind() != T006RelationsFilter::TKind::All)
        QueryRelations->SetFiltered(true);
    // The footers cover the listed rows only, so they must follow each change of the filter.
    TDBGridHelper::RecalcFooters(Grid1);
}

void TFrameRedPacketRelationsGrid::Action_ViewRecordsExecute()
{
    // No current friend gives no positive key, and then no dialog opens.
    const int friendID = GetCurrentFriendID();
    if (friendID > 0)
        TDlgBusinessRecords_006_UI::Show_ByFriendID(this, friendID);
}
