#pragma once

#include "gui/grid/TBaseFrameDataGrid.h"

class QAction;
class QMenu;
class QToolButton;
class TDataSetTranslator;
class TDbDataSource;

// The friends, always listed by name, with their group's name; loaded all, by group or by
// key; add, modify and delete.
class TFrameRedPacketFriendGrid : public TBaseFrameDataGrid
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameRedPacketFriendGrid(QWidget *AParent = nullptr);

    TDbDataSet *QueryFriend = nullptr;
    TDbDataSource *DataSource1 = nullptr;
    TDataSetTranslator *DataSetTranslator1 = nullptr;

    QToolButton *btnAdd = nullptr;
    QToolButton *btnModify = nullptr;
    QToolButton *btnDelete = nullptr;

    QMenu *PopupMenuRight = nullptr;
    QAction *ActionAdd = nullptr;
    QAction *ActionModify = nullptr;
    QAction *ActionDelete = nullptr;
    QAction *ActionRefresh = nullptr;

    bool LoadRecords_All();
    // Only the friends directly in that group.
    bool LoadRecords_ByGroupID(int AGroupID);
    // Friends whose name, address, phone numbers or remark contain the key, without regard to case.
    bool LoadRecords_ByKey(const QString &AKey);

    int Sub_AddRecord();
    bool Sub_ModifyRecord();
    bool Sub_DeleteRecord();

    void btnSearchOKClick();

protected:
    QString RecycleLabel() const override;
    // The number and totals of the friend's records, when there are any.
    QString DeleteQuestionNote() const override;

private:
    void QueryFriendCalcFields(TDbDataSet *ADataSet);
};
