#pragma once

#include "gui/grid/TBaseFrameDataGrid.h"

class QAction;
class QMenu;
class QToolButton;
class TDataSetTranslator;
class TDbDataSource;

// The saved sums, oldest first: time, title, content, sum and remark; titles, remarks and
// the data can be changed and records deleted.
class TFrameSumHistoryGrid : public TBaseFrameDataGrid
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameSumHistoryGrid(QWidget *AParent = nullptr);

    TDbDataSet *QuerySum = nullptr;
    TDbDataSource *DataSource1 = nullptr;
    TDataSetTranslator *DataSetTranslator1 = nullptr;

    QToolButton *btnModifyTitle = nullptr;
    QToolButton *btnModifyRemark = nullptr;
    QToolButton *btnModifyData = nullptr;
    QToolButton *btnDelete = nullptr;

    QMenu *PopupMenuRight = nullptr;
    QAction *popModifyRecord = nullptr;
    QAction *popRemarkRecord = nullptr;
    QAction *popDeleteRecord = nullptr;
    QAction *popRefresh = nullptr;

    bool LoadRecords_All();
    bool Sub_ModifyTitle();
    bool Sub_ModifyRemark();
    bool Sub_ModifyData();
    bool Sub_DeleteRecord();

private:
    bool Sub_ModifyText(const QString &AFieldName, const QString &ACaption, const QString &APrompt);
};
