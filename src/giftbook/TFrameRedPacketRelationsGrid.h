#pragma once

#include "core/giftbook/T006RelationsFilter.h"
#include "core/giftbook/T006RelationsGroupTotals.h"
#include "gui/grid/TBaseFrameDataGrid.h"

class QAction;
class TDataSetTranslator;
class TDbDataSource;

// One row per friend: how often and how much money was received from and given to the
// friend, the balance and the last occasion of each direction, with the totals of the listed
// friends in the footer. All friends are read by one grouped query; the group and the ready
// filters choose among the rows in memory. A double-click opens the friend's records.
class TFrameRedPacketRelationsGrid : public TBaseFrameDataGrid
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameRedPacketRelationsGrid(QWidget *AParent = nullptr);

    TDbDataSet *QueryRelations = nullptr;
    TDbDataSource *DataSource1 = nullptr;
    TDataSetTranslator *DataSetTranslator1 = nullptr;
    QAction *Action_ViewRecords = nullptr;

    // Reads every friend's sums again; the filter stays.
    bool LoadRecords_All();
    void SetRelationsFilter(const T006RelationsFilter &AFilter);
    const T006RelationsFilter &RelationsFilter() const { return FFilter; }
    // The totals of each group over all friends, as of the last load.
    const T006RelationsGroupTotals &GroupTotals() const { return FGroupTotals; }

    QStringList ShownTableNames() const override;
    // "刷新" and a list changed elsewhere read all sums again (the group totals with them),
    // keeping the current friend.
    void ReloadKeepingCurrent();

signals:
    // The rows were read again (the group totals changed).
    void RelationsLoaded();

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void QueryRelationsCalcFields(TDbDataSet *ADataSet);
    void CollectGroupTotals();
    void ApplyFilter();
    void Action_ViewRecordsExecute();

    T006RelationsFilter FFilter;
    T006RelationsGroupTotals FGroupTotals;
    struct TFields
    {
        TDbField *GroupID, *InCount, *InMoney, *OutCount, *OutMoney, *GroupName;
    } FFields {};
};
