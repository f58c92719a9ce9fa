#pragma once

#include "core/db/TDbDataSet.h"

#include <QWidget>

class QFrame;
class QPushButton;
class QTabWidget;
class QTableView;
class TDataSetTableModel;
class TDataSetTranslator;
class TDbDataSource;

enum TEditCommand { ecAdd, ecInsert, ecModify };

// A list form that switches between the list of rows ("layoutList": buttons and the grid
// "DBGridEh1") and an edit panel for one row ("layoutDetail": page "SheetEdit" and OK/Cancel).
// Derived forms put their edit controls on SheetEdit, size the two panels, give the
// translator its lines and load the rows in Sub_LoadRecords; the form sets itself up when
// it is first shown.
class TBaseFormEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TBaseFormEdit(QWidget *AParent = nullptr);

    void Init_001(const QString &AModuleName, QWidget *AActiveControl);
    void ShowPanel_List();
    void ShowPanel_Detail();
    void DisplayTitle_RecordCount();

    TDbDataSet *FDataSet() const { return FDQuery1; }
    TEditCommand Command() const { return FCommand; }
    bool IsDetailShown() const;

    QWidget *layoutList = nullptr;
    QFrame *pnlLeftButtons = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnClose = nullptr;
    QFrame *pnlGrid = nullptr;
    QTableView *DBGridEh1 = nullptr;
    QWidget *layoutDetail = nullptr;
    QTabWidget *PageControlDetail = nullptr;
    QWidget *SheetEdit = nullptr;
    QFrame *pnlOKCancel = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    TDbDataSet *FDQuery1 = nullptr;
    TDbDataSource *DataSource1 = nullptr;
    TDataSetTranslator *DataSetTranslator1 = nullptr;

    void setVisible(bool AVisible) override;

protected:
    // Each true in the base.
    virtual bool Sub_LoadRecords() { return true; }
    virtual bool Sub_InitDetailPanel() { return true; }
    virtual bool Sub_SaveRecord() { return true; }

    virtual void btnAddClick();
    virtual void btnModifyClick();
    virtual void btnDeleteClick();
    virtual void btnOKClick();
    virtual void btnCancelClick();
    virtual void btnCloseClick();

    void closeEvent(QCloseEvent *AEvent) override;

    int FListPanelWidth = 0;
    int FListPanelHeight = 0;
    int FDetailPanelWidth = 0;
    int FDetailPanelHeight = 0;
    QString FModuleName;
    QWidget *FActiveControl = nullptr;
    TBookmark FBookBeforeAdd = -1;
    TEditCommand FCommand = ecModify;

private:
    void FormCreate();
    bool DataSetReady();
    bool HasRows();
    void ShowError(const QString &AMessage);
    void ShowPanel(QWidget *APanel, int AWidth, int AHeight, bool ASizeable);
    void SyncGridToDataSet();

    TDataSetTableModel *FModel = nullptr;
    bool FCreated = false;
};
