#pragma once

#include "core/db/TDbDataSet.h"
#include "gui/grid/TBaseFrameDataControl.h"
#include "gui/grid/TLastWhere.h"
#include "gui/grid/TWithCountList.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class TDBGrid;
class TDBGridModel;
class TDataGridCheckColumn;
class TDataGridCountLists;
class TDataGridExportAction;
class TDataGridSearchBar;
class TDbDataSource;
class TGridLayoutKeeper;
class TOriginalColumnWidths;

// The base of every list of records: toolbar ("刷新", the derived frame's buttons, "查找",
// "工具箱"), a hidden search bar and the read-only grid Grid1 over the dataset of the
// component "DataSource1".
//
// A derived frame, in its constructor: makes its dataset and a TDbDataSource named
// "DataSource1" on it (and a "DataSetTranslator1" when it has one), declares the fields it
// shows, adds its buttons with AddToolButton, then calls AfterConstruction(). After
// construction the owner sets F_TableName and F_KeyFieldName. The frame's column order and
// widths are kept per form (see TGridLayoutKeeper); they are written when the frame is destroyed.
// The search bar, the check column, the count lists and the export live in helpers of their
// own (TDataGridSearchBar, TDataGridCheckColumn, TDataGridCountLists, TDataGridExportAction);
// the frame's operations for them forward to the helpers.
class TBaseFrameDataGrid : public TBaseFrameDataControl
{
    Q_OBJECT

public:
    // The last left-button press in the grid (client pixels, tick count), for dragging rows out.
    // Nested: the group tree has a drag record of its own by the same name.
    struct TMouseDownInfoForDrag
    {
        qint32 X = 0;
        qint32 Y = 0;
        qint32 TickCount = 0;
    };

    Q_INVOKABLE explicit TBaseFrameDataGrid(QWidget *AParent = nullptr);
    ~TBaseFrameDataGrid() override;

    // Components.
    QToolButton *btnBaseRefresh;
    QToolButton *btnBaseSearch;
    QToolButton *btnBaseToolsBox;
    QFrame *pnlSearch;
    QLabel *lblKeywords;
    QComboBox *cboKey;
    QToolButton *btnSearchOK;
    QToolButton *btnSearchCancel;
    TDBGrid *Grid1;
    QMenu *PopupMenuBaseToolsBox;

    // Fields.
    bool FAllowRightMenu = true;
    bool FAllowDragOut = false;
    TMouseDownInfoForDrag FMouseDownInfoForDrag;
    QString F_TableName;
    QString F_KeyFieldName;
    TLastWhere FLastWhere;
    TBookmark FBookMark = -1;
    QPointer<QAbstractButton> F_DoubleClickButton;
    QPointer<QAction> F_DoubleClickAction;
    // Triggered 100 ms after the last change of the current row or of the rows.
    QPointer<QAction> FAction_AfterScroll;
    // Triggered at once after a row was posted or deleted.
    QPointer<QAction> FAction_AfterModify;

    void AfterConstruction() override;
    TDbDataSet *DataSet() const { return FDataSet; }
    TDBGridModel *Model() const { return FModel; }
    QTimer *TimerScroll() const { return FTimerScroll; }

    // ---- current row ----
    int GetCurrentKeyID() const;
    int GetCurrentKeyID_InGrid() const { return GetCurrentKeyID(); }
    QString GetCurrentAccountName() const;
    int GetCurrentArticleID() const;
    int GetCurrentChangeID() const;
    int GetCurrentDetailID() const;
    int GetCurrentExamID() const;
    int GetCurrentFriendID() const;
    int GetCurrentGroupID() const;
    int GetCurrentInID() const;
    int GetCurrentInOutID() const;
    int GetCurrentOutID() const;
    int GetCurrentSalesID() const;
    int GetCurrentTrackID() const;
    int GetCurrentRuleID() const;
    double GetCurrentPrice() const;
    QString GetCurrentReason() const;
    bool GetCurrentIsChecked() const;
    QString GetCurrentFriendName() const;
    int GetLastWhereFriendID_Or_CurrentFriendID() const;
    int GetLastWhereGroupID_Or_CurrentGroupID() const;

    // ---- row set ----
    bool RefreshAllRecords_Manual();
    bool Sub_Base_Refresh() { return RefreshAllRecords_Manual(); }
    void RefreshAllRecords_Reopen();
    void RefreshAllRecords_Last();
    void RefreshAllRecords_FollowScroll();
    void RefreshAllRecords_HoldOld();
    void RefreshAllRecords_LocateNew(int ANewID);
    void RefreshAllRecords_Default();
    void RefreshCurrentRecord();
    void CloseDataSetAndDelay100ms();
    void ClearLastWhereAndTextColor();
    void DisableControlAndSaveBookMark();
    void EnableControlAndGoToBookMark();
    bool Check_IsNoRecords();
    bool Sub_Base_Delete(const QString &AFieldName);
    bool Sub_Base_ChangeGroupID_AfterDrag(int ANewGroupID);
    bool Sub_Base_ChangeGroupID_AfterMove(int ANewGroupID);
    bool Sub_ExportToFile_ByModuleName(const QString &AModuleName = QString());
    QString GetFilterString() const;
    void SetFilterString(const QString &AValue);

    // ---- columns ----
    void HideColumns(const QString &AFieldNames);
    void SetColumnFontColor_Blue(const QString &AFieldNames);
    void SetColumnFontColor_Red(const QString &AFieldNames);
    void HideFooter();
    void HideIndicator();
    bool GetRecNoVisible() const;
    void SetRecNoVisible(bool AValue);

    // ---- (key, count) lists over all rows ----
    bool PickIntegerWithCountList(const QString &AFieldName, TIntegerWithCountList *AList);
    bool PickStringWithCountList(const QString &AFieldName, TStringWithCountList *AList);
    TIntegerWithCountList *PickIntegerWithCountList_ReturnList(const QString &AFieldName);
    TStringWithCountList *PickStringWithCountList_ReturnList(const QString &AFieldName);

    // ---- check column "Calc_Checked" ----
    int Chk_GetCheckedRecordCount();
    double Chk_SumOfChecked(const QString &AFieldName);
    bool Chk_SetAllChecked(bool AChecked);
    bool Chk_ClearChecked();
    bool Chk_ReverseChecked();
    bool Chk_SetCheckedByFieldName(const QString &AFieldName, int AValue);
    bool Chk_SetCheckedByFieldName(const QString &AFieldName, const QString &AValue);
    void SetCurrentIsChecked(bool AValue);

    // ---- grid layout (kept in the options file) ----
    QString GetIniKeyName(const QString &ASuffix) const;
    QString GetColumnOrdersText() const;
    void SetColumnOrdersText(const QString &AText);
    void LoadColumnWidths();
    QString GetComfortableColumnWidthsStringsText() const;
    void SetComfortableColumnWidthsStringsText(const QString &AValue);
    void SaveColumnOrders();
    void SaveColumnWidths();
    bool IsColumnOrdersUnchanged() const;
    bool IsColumnWidthsUnchanged() const;
    void RestoreOriginalColumnWidths();
    const QString &FOriginalColumnOrdersText() const;
    const TOriginalColumnWidths &FOriginalWidths() const;
    const QString &FComfortableColumnWidthsStringsText() const;

    // ---- events of the form ----
    void btnBaseRefreshClick();
    void btnBaseSearchClick();
    // Ctrl+F: the search bar shown (not hidden again) with the key box ready for typing.
    void ShowSearchBar();
    void btnSearchCancelClick();
    void btnBaseToolsBoxClick();
    void Grid1CellClick(const QModelIndex &AIndex);
    void Grid1DblClick();
    void popMoveToFirstClick();
    void popMoveToLastClick();
    void popResetColumnsOrderClick();
    void popResetColumnsWidthClick();
    void popResetGridClick();
    void popBaseExportToXlsClick();

    // The current row moved, the rows were opened, closed or refreshed: restart the timer.
    void RestartTimerScroll();

    // The tables whose rows the list shows (F_TableName; a list showing names from another
    // table adds it). When one of them was written since the rows were loaded, the list reads
    // them again the next time it is shown (keeping the current row).
    virtual QStringList ShownTableNames() const;
    bool IsChangedElsewhere() const;

    // Opens the dataset on the database object's pending statement and goes to the last row.
    // A failure leaves the list empty and shows the engine's message in the box "错误".
    bool Sub_Base_OpenPending();

signals:
    // A delete of the list put the row into the book's recycle bin as this entry.
    void DeletedToRecycleBin(int AItemID);

protected:
    // What the current row is called in the recycle bin ("亲友“王芳”"); empty (the base) when
    // the list's deletes do not go to the bin.
    virtual QString RecycleLabel() const;
    // Lines put under the delete question; empty in the base.
    virtual QString DeleteQuestionNote() const;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    // The list itself wrote ATableName (whose count was ABefore) and shows the result
    // already: when it was up to date before, it is so now.
    void TakeOwnChange(const QString &ATableName, quint64 ABefore);
    void ShowLoadError(const QString &AMessage);

private:
    void InstallDataSetHandlers();
    void SetupColumns();
    void OnColumnsRebuilt();
    void SyncGridToDataSet();
    void SyncDataSetToGrid(int ARow);
    void TimerScrollTimer();
    void AfterModify();
    void NoteRowsLoaded();
    void ShowGridHint(const QString &AText, int AIconFlag);
    void OpenDataSetOrShowError();
    void LocateKey(int AKey);
    QVariant CurrentValue(const QString &AFieldName) const;
    int CurrentInt(const QString &AFieldName) const;
    QString CurrentText(const QString &AFieldName) const;
    QWidget *OwnerForm() const;

    TDbDataSet *FDataSet = nullptr;
    TDBGridModel *FModel = nullptr;
    QTimer *FTimerScroll;
    std::unique_ptr<TGridLayoutKeeper> FLayout;
    TDataGridSearchBar *FSearchBar;
    std::unique_ptr<TDataGridCheckColumn> FCheckColumn;
    std::unique_ptr<TDataGridCountLists> FCountLists;
    std::unique_ptr<TDataGridExportAction> FExportAction;
    // Per shown table (lower case): its change count when the rows were loaded.
    QHash<QString, quint64> FLoadedCounts;
    bool FReloadQueued = false;
    bool FColumnsLoaded = false;
    bool FInSetup = false;
    bool FSyncing = false;
};
