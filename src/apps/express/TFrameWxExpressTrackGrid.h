#pragma once

#include "gui/grid/TBaseFrameDataGrid.h"

#include <QDateTime>

class QMenu;
class QToolButton;
class TDataSetTranslator;
class TDbDataSource;

// The shipments of the express waybill helper, oldest first, with the fill-in dialogs of
// the companies, the viewer, the modify dialog, sending again to the same receiver and delete.
class TFrameWxExpressTrackGrid : public TBaseFrameDataGrid
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameWxExpressTrackGrid(QWidget *AParent = nullptr);

    TDbDataSet *FDQuery1 = nullptr;
    TDbDataSource *DataSource1 = nullptr;
    TDataSetTranslator *DataSetTranslator1 = nullptr;

    QToolButton *btnAddSF = nullptr;
    QToolButton *btnAddDB = nullptr;
    QToolButton *btnOtherExpress = nullptr;
    QToolButton *btnView = nullptr;
    QToolButton *btnModify = nullptr;
    QToolButton *btnDuplicate = nullptr;
    QToolButton *btnDelete = nullptr;
    QMenu *PopupMenuOtherExpress = nullptr;

    bool LoadRecords_All();
    bool LoadRecords_ByDateRange(const QDateTime &SS, const QDateTime &EE);

    int Sub_AddRecord(qint32 ACompanyID);
    int Sub_Duplicate();
    void Sub_View();
    void Sub_Modify();
    void Sub_Delete();

private:
    bool OpenLines(const QStringList &ALines, const QDateTime &SS = {}, const QDateTime &EE = {});
    void AfterAdd(int ANewID);
    void btnOtherExpressClick();
};
