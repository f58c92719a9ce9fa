/*
 * Ties one dataset to one grid inside a frame and keeps the two on the same row. The constructor
 * builds the widgets; AfterConstruction then finds the dataset, hooks its handlers and sets up the
 * columns, so the row methods have nothing to work on before it. Row moves and edits restart a
 * short timer that triggers the frame's scroll action once things settle. Per-table change counts,
 * noted at each load, tell a frame being shown again whether to reread its rows. Layout, check
 * column, counting lists and export are passed on to helper objects.
 */
#include "gui/grid/TBaseFrameDataGrid.h"

#include "core/config/TApp.h"
#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSource.h"
#include "core/db/TDbField.h"
#include "core/util/TProcedure.h"
#include "gui/grid/TDBGrid.h"
#include "gui/grid/TDBGridHelper.h"
#include "gui/grid/TDBGridModel.h"
#include "gui/grid/TDataGridCheckColumn.h"
#include "gui/grid/TDataGridCountLists.h"
#include "gui/grid/TDataGridExportAction.h"
#include "gui/grid/TDataGridSearchBar.h"
#include "gui/grid/TGridLayoutKeeper.h"
#include "gui/grid/TGridLayoutUtils.h"
#include "gui/grid/TToolButtonShortcut.h"
#include "gui/views/TDataSetTranslator.h"
#include "gui/views/TTableChangeCounter.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Handles the events already waiting, such as the repaint of a grid just emptied, then blocks the
// thread for 100 ms. Event handlers can run inside this call, so the caller's state must be
// consistent before it.
void pumpAndWait100ms()
{
    QCoreApplication::processEvents();
    QThread::msleep(100);
}
} // namespace

// Builds widgets and helpers only. FDataSet and FModel are filled in by AfterConstruction, which
// is why later methods test them for null.
TBaseFrameDataGrid::TBaseFrameDataGrid(QWidget *AParent)
    : TBaseFrameDataControl(AParent)
{
    btnBaseRefresh = AddToolButton(QStringLiteral("btnBaseRefresh"), QStringLiteral("刷新"));
    btnBaseSearch = AddToolButton(QStringLiteral("btnBaseSearch"), QStringLiteral("查找"));
    btnBaseSearch->hide();
    btnBaseToolsBox = AddToolButton(QStringLiteral("btnBaseToolsBox"), QStringLiteral("工具箱"));
    // The derived frame's own buttons go between "刷新" and "查找".
    connect(btnBaseRefresh, &QToolButton::clicked, this, &TBaseFrameDataGrid::btnBaseRefreshClick);
    connect(btnBaseSearch, &QToolButton::clicked, this, &TBaseFrameDataGrid::btnBaseSearchClick);
    connect(btnBaseToolsBox, &QToolButton::clicked, this, &TBaseFrameDataGrid::btnBaseToolsBoxClick);
    // The commands a user repeats, by key as well.
    TToolButtonShortcut::Add(btnBaseRefresh, { QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R) });
    // The key calls ShowSearchBar, while a click on the button goes through Toggle and can close
    // the bar again.
    TToolButtonShortcut::Add(btnBaseSearch, { QKeySequence(Qt::CTRL | Qt::Key_F) }, [this] { ShowSearchBar(); });

    FSearchBar = new TDataGridSearchBar(this);
    // These members are aliases of the search bar and its own widgets, so a change made through
    // them acts on FSearchBar itself.
    pnlSearch = FSearchBar;
    lblKeywords = FSearchBar->lblKeywords;
    cboKey = FSearchBar->cboKey;
    btnSearchOK = FSearchBar->btnSearchOK;
    btnSearchCancel = FSearchBar->btnSearchCancel;
    BodyLayout()->addWidget(pnlSearch);

    Grid1 = new TDBGrid(this);
    BodyLayout()->addWidget(Grid1, 1);
    // Qt delivers an item view's mouse events to its viewport, so the filter has to sit there and
    // not on Grid1.
    Grid1->viewport()->installEventFilter(this);
    connect(Grid1, &TDBGrid::CellClicked, this, &TBaseFrameDataGrid::Grid1CellClick);
    connect(Grid1, &TDBGrid::GridDblClick, this, &TBaseFrameDataGrid::Grid1DblClick);

    PopupMenuBaseToolsBox = new QMenu(this);
    PopupMenuBaseToolsBox->setObjectName(QStringLiteral("PopupMenuBaseToolsBox"));
    // The object name given to each action lets it be found later with findChild.
    auto addItem = [this](const char *AName, const QString &ACaption, void (TBaseFrameDataGrid::*ASlot)()) {
        QAction *a = PopupMenuBaseToolsBox->addAction(ACaption);
        a->setObjectName(QLatin1String(AName));
        connect(a, &QAction::triggered, this, ASlot);
        return a;
    };
    addItem("popMoveToFirst", QStringLiteral("移到最前"), &TBaseFrameDataGrid::popMoveToFirstClick);
    addItem("popMoveToLast", QStringLiteral("移到最后"), &TBaseFrameDataGrid::popMoveToLastClick);
    PopupMenuBaseToolsBox->addSeparator();
    // The two separate reset items stay hidden; popResetGrid below does both resets in one go.
    addItem("popResetColumnsOrder", QStringLiteral("表格顺序复位"), &TBaseFrameDataGrid::popResetColumnsOrderClick)
        ->setVisible(false);
    addItem("popResetColumnsWidth", QStringLiteral("表格宽度复位"), &TBaseFrameDataGrid::popResetColumnsWidthClick)
        ->setVisible(false);
    addItem("popResetGrid", QStringLiteral("表格复位（排列顺序、宽度）"), &TBaseFrameDataGrid::popResetGridClick);
    PopupMenuBaseToolsBox->addSeparator();
    addItem("popBaseExportToXls", QStringLiteral("导出Excel文件"), &TBaseFrameDataGrid::popBaseExportToXlsClick);

    FTimerScroll = new QTimer(this);
    FTimerScroll->setObjectName(QStringLiteral("FTimerScroll"));
    FTimerScroll->setInterval(100);
    // Although it repeats, the timer acts once per start, because TimerScrollTimer stops it on the
    // first tick.
    FTimerScroll->setSingleShot(false);
    connect(FTimerScroll, &QTimer::timeout, this, &TBaseFrameDataGrid::TimerScrollTimer);
    // The layout keeper is handed Grid1, so the grid must already exist here.
    FLayout = std::make_unique<TGridLayoutKeeper>(Grid1);
    FCheckColumn = std::make_unique<TDataGridCheckColumn>(*this);
    FCountLists = std::make_unique<TDataGridCountLists>(*this);
    FExportAction = std::make_unique<TDataGridExportAction>(*this);
}

TBaseFrameDataGrid::~TBaseFrameDataGrid()
{
    // The layout is saved first, while Grid1 and FLayout are still alive; both are destroyed only
    // after this body has ended.
    SaveColumnOrders();
    SaveColumnWidths();
    if (FDataSet) {
        // The dataset may outlive the frame: our handlers must not run on a dead frame.
        FDataSet->disconnect(this);
        if (FModel)
            FDataSet->disconnect(FModel);
    }
}

// Runs its body once; a repeated call returns at the IsConstructed test, which also keeps the
// dataset handlers from being wrapped twice.
void TBaseFrameDataGrid::AfterConstruction()
{
    if (IsConstructed())
        return;
    TBaseFrameDataControl::AfterConstruction();
    // These assignments wipe earlier values, so a derived frame has to set its actions,
    // double-click target and drag or menu flags after this call.
    F_DoubleClickButton = nullptr;
    F_DoubleClickAction = nullptr;
    FAction_AfterScroll = nullptr;
    FAction_AfterModify = nullptr;
    FTimerScroll->stop();
    FLastWhere.Clear();
    FAllowRightMenu = true;
    FAllowDragOut = false;

    // The dataset is reached through a child object named DataSource1. Without one, FDataSet and
    // FModel stay null and the frame shows an empty grid.
    auto *source = findChild<TDbDataSource *>(QStringLiteral("DataSource1"));
    FDataSet = source ? source->DataSet() : nullptr;
    if (FDataSet) {
        InstallDataSetHandlers();
        FModel = new TDBGridModel(FDataSet, this);
        // setModel gives the view a new selection model, so the currentRowChanged connection
        // further down must come after it.
        Grid1->setModel(FModel);
        Grid1->setSortingEnabled(true);
        connect(FModel, &TDBGridModel::ColumnsRebuilt, this, &TBaseFrameDataGrid::OnColumnsRebuilt);
        connect(FDataSet, &TDbDataSet::CurrentRowChanged, this, &TBaseFrameDataGrid::SyncGridToDataSet);
        connect(FDataSet, &TDbDataSet::DataReset, this, [this] {
            SyncGridToDataSet();
            TDBGridHelper::RecalcFooters(Grid1);
        });
        connect(FDataSet, &TDbDataSet::RowChanged, this, [this] { TDBGridHelper::RecalcFooters(Grid1); });
        // A new row is added to the footers on its own; a changed or removed row leads to a full
        // recalculation instead.
        connect(FDataSet, &TDbDataSet::RowInserted, this,
            [this](int ARow) { TDBGridHelper::AddRowToFooters(Grid1, ARow); });
        connect(FDataSet, &TDbDataSet::RowRemoved, this, [this] { TDBGridHelper::RecalcFooters(Grid1); });
        // An invalid index has row -1, which SyncDataSetToGrid ignores.
        connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &AIndex) { SyncDataSetToGrid(AIndex.row()); });
    }
    // The storage path and key must be set before SetupColumns, which loads the saved layout
    // through FLayout.
    FLayout->SetStorage(
        App ? App->OptionsIniFilePath() : QString(), TGridLayoutUtils::MakeGridKey(this, Grid1->objectName()));
    SetupColumns();
}

// Fills in the dataset's handlers without discarding those already assigned. An existing AfterPost
// or AfterDelete handler stays alone in its slot, so AfterModify then runs only if that handler
// calls it.
void TBaseFrameDataGrid::InstallDataSetHandlers()
{
    auto restart = [this](TDbDataSet *) { RestartTimerScroll(); };
    // Whoever handles the opening, the list notes which changes its rows include.
    auto noteLoaded = [this](TDbDataSet::TDataSetNotify AHandler) {
        // The previous handler is captured by value, so the wrapper calls the old one and not
        // itself after the slot is overwritten.
        return [this, AHandler](TDbDataSet *ADataSet) {
            NoteRowsLoaded();
            AHandler(ADataSet);
        };
    };
    // Opening always notes the change counts first. The timer restart is only the fallback: a
    // frame with its own AfterOpen gets the note and then its own handler.
    FDataSet->AfterOpen = noteLoaded(FDataSet->AfterOpen ? FDataSet->AfterOpen : restart);
    if (!FDataSet->AfterClose)
        FDataSet->AfterClose = restart;
    FDataSet->AfterRefresh = noteLoaded(FDataSet->AfterRefresh ? FDataSet->AfterRefresh : restart);
    if (!FDataSet->AfterScroll)
        FDataSet->AfterScroll = [this](TDbDataSet *ds) {
            // An empty dataset has no row to follow, so scrolling in it does not start the timer.
            if (ds->RecordCount() > 0)
                RestartTimerScroll();
        };
    if (!FDataSet->AfterPost)
        FDataSet->AfterPost = [this](TDbDataSet *) { AfterModify(); };
    if (!FDataSet->AfterDelete)
        FDataSet->AfterDelete = [this](TDbDataSet *) { AfterModify(); };
}

// The order matters: translated fields come first, then columns built from them, then the saved
// layout on top of those columns. It runs again from OnColumnsRebuilt if no column existed the
// first time.
void TBaseFrameDataGrid::SetupColumns()
{
    if (!FModel || FInSetup)
        return;
    // The steps below can change the fields and raise ColumnsRebuilt; the flag stops
    // OnColumnsRebuilt from starting a second setup inside this one.
    FInSetup = true;
    if (auto *translator = findChild<TDataSetTranslator *>(QStringLiteral("DataSetTranslator1"))) {
        if (!translator->DataSet())
            translator->SetDataSet(FDataSet);
        translator->TranslateDataSet();
    }
    TDBGridHelper::RebuildColumnsFromFields(Grid1);
    TDBGridHelper::SyncColumnsVisibleWithFields(Grid1);
    FLayout->LoadAtConstruction();
    TDBGridHelper::ApplyFieldsToColumns(Grid1);
    TDBGridHelper::SetAllEndEllipsis(Grid1);
    TDBGridHelper::SetAllWordWrap(Grid1, false);
    // With no columns yet this stays false, so the first opening that brings fields goes through
    // the whole setup, saved layout included.
    FColumnsLoaded = FModel->columnCount() > 0;
    FInSetup = false;
}

void TBaseFrameDataGrid::OnColumnsRebuilt()
{
    // The field list changed (fields that were not declared arrive with the first opening).
    if (FInSetup)
        return; // the translator reorders fields; the setup rebuilds the columns after it
    if (!FColumnsLoaded) {
        SetupColumns();
        return;
    }
    // Once a setup has completed with columns, a new field list only rebuilds them; the stored
    // layout is not loaded a second time.
    TDBGridHelper::RebuildColumnsFromFields(Grid1);
    TDBGridHelper::SyncColumnsVisibleWithFields(Grid1);
    TDBGridHelper::ApplyFieldsToColumns(Grid1);
}

// Moves the grid's current cell to the dataset's current row. FSyncing is held meanwhile, so the
// selection change it causes does not come back through SyncDataSetToGrid.
void TBaseFrameDataGrid::SyncGridToDataSet()
{
    if (FSyncing || !FDataSet || !FModel)
        return;
    FSyncing = true;
    const int row = FDataSet->Active() ? FDataSet->CurrentRow() : -1;
    if (row >= 0 && row < FModel->rowCount()) {
        // Keyboard moves start from the current cell, which must be in a visible column.
        int column = Grid1->currentIndex().column();
        // The column is -1 when the grid has no current cell. The first visible column in display
        // order is used then, or column 0 if none is visible.
        if (column < 0 || !Grid1->IsColumnVisible(column)) {
            column = 0;
            for (int logical : Grid1->ColumnsInDisplayOrder())
                if (Grid1->IsColumnVisible(logical)) {
                    column = logical;
                    break;
                }
        }
        const QModelIndex index = FModel->index(row, column);
        Grid1->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Grid1->scrollTo(index);
    } else {
        // A closed dataset, or a row the model does not have, leaves the grid without a current
        // cell.
        Grid1->selectionModel()->clearCurrentIndex();
    }
    FSyncing = false;
}

// The opposite direction: the user picked a grid row and the dataset follows. Asking for the row
// the dataset is already on does nothing.
void TBaseFrameDataGrid::SyncDataSetToGrid(int ARow)
{
    if (FSyncing || !FDataSet || !FDataSet->Active() || ARow < 0 || ARow == FDataSet->CurrentRow())
        return;
    FSyncing = true;
    try {
        // Grid rows count from 0 and record numbers from 1, so grid row 4 is record 5.
        FDataSet->SetRecNo(ARow + 1);
    } catch (const EDbError &e) {
        TProcedure::MsgBox(OwnerForm(), e.Message(), MB_ERROR, QStringLiteral("错误"));
    }
    FSyncing = false;
    // If the dataset refused the move, the grid goes back to the dataset's row. FSyncing must be
    // cleared before this, or SyncGridToDataSet would return at once.
    if (FDataSet->CurrentRow() != ARow)
        SyncGridToDataSet();
}

// Starts the 100 ms wait afresh, so a run of quick moves triggers the action once. Moves at 0, 60
// and 120 ms give a single trigger at about 220 ms, for the last row.
void TBaseFrameDataGrid::RestartTimerScroll()
{
    FTimerScroll->stop();
    FTimerScroll->start();
}

void TBaseFrameDataGrid::TimerScrollTimer()
{
    // Stopped before the action runs, so an action that processes events, for instance by opening
    // a dialog, is not triggered again by the next tick.
    FTimerScroll->stop();
    if (FAction_AfterScroll)
        FAction_AfterScroll->trigger();
}

// Default handler after a post or delete. It reports the change to other lists showing the same
// table, without making this list look out of date to itself.
void TBaseFrameDataGrid::AfterModify()
{
    // Changes that stay in memory do not touch the table, so the counter is left alone; the timer
    // and the modify action still run.
    if (FDataSet && !FDataSet->UpdatesInMemoryOnly()) {
        // The count has to be read before MarkChanged, since TakeOwnChange needs it to tell
        // whether this list was up to date until now.
        const quint64 before = TTableChangeCounter::Count(F_TableName);
        TTableChangeCounter::MarkChanged(F_TableName);
        TakeOwnChange(F_TableName, before);
    }
    RestartTimerScroll();
    if (FAction_AfterModify)
        FAction_AfterModify->trigger();
}

// With no table name the list is empty, so nothing is noted at load and IsChangedElsewhere answers
// false.
QStringList TBaseFrameDataGrid::ShownTableNames() const
{
    return F_TableName.isEmpty() ? QStringList() : QStringList { F_TableName };
}

// Replaces the noted counts with the present ones. Keys are in lower case, so the spelling of a
// table name does not matter in later lookups.
void TBaseFrameDataGrid::NoteRowsLoaded()
{
    FLoadedCounts.clear();
    for (const QString &table : ShownTableNames())
        FLoadedCounts.insert(table.toLower(), TTableChangeCounter::Count(table));
}

bool TBaseFrameDataGrid::IsChangedElsewhere() const
{
    if (!FDataSet || !FDataSet->Active())
        return false; // nothing loaded, nothing out of date
    // A table with no noted count is compared as 0, so it counts as changed as soon as its counter
    // holds anything else.
    for (const QString &table : ShownTableNames())
        if (FLoadedCounts.value(table.toLower()) != TTableChangeCounter::Count(table))
            return true;
    return false;
}

// Accepts the frame's own change only if nothing else had happened since the load. Noted 5, before
// 5, now 6: the note becomes 6. Noted 4, before 5: it stays 4, because someone else's change is
// still unread and the next showing must reload.
void TBaseFrameDataGrid::TakeOwnChange(const QString &ATableName, quint64 ABefore)
{
    const QString key = ATableName.toLower();
    const auto it = FLoadedCounts.find(key);
    if (it != FLoadedCounts.end() && it.value() == ABefore)
        it.value() = TTableChangeCounter::Count(ATableName);
}

void TBaseFrameDataGrid::showEvent(QShowEvent *AEvent)
{
    TBaseFrameDataControl::showEvent(AEvent);
    // The flag keeps a frame that is hidden and shown again quickly from queueing a second reload.
    if (FReloadQueued || !IsChangedElsewhere())
        return;
    // Read again once the showing is done, so that a failure's box does not open inside it.
    FReloadQueued = true;
    QTimer::singleShot(0, this, [this] {
        FReloadQueued = false;
        // Checked again because the frame may have been hidden or reloaded between the queueing
        // and this call. Passing the frame as context drops the call if the frame is destroyed
        // first.
        if (isVisible() && IsChangedElsewhere())
            RefreshAllRecords_HoldOld();
    });
}

void TBaseFrameDataGrid::ShowLoadError(const QString &AMessage)
{
    TProcedure::MsgBox(OwnerForm(), AMessage.isEmpty() ? QStringLiteral("读取记录失败！") : AMessage, MB_ERROR,
        QStringLiteral("错误"));
}

QWidget *TBaseFrameDataGrid::OwnerForm() const
{
    return TGridLayoutUtils::FindOwnerFormOrWindow(this);
}

// ---- current row ----

QVariant TBaseFrameDataGrid::CurrentValue(const QString &AFieldName) const
{
    // A closed or empty dataset, a missing current row and an unknown field each give an invalid
    // QVariant, which the typed getters below turn into 0, empty text or false.
    if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty() || FDataSet->CurrentRow() < 0)
        return QVariant();
    const TDbField *f = FDataSet->FindField(AFieldName);
    return f ? f->Value() : QVariant();
}

// Null and non-numeric values also give 0, so a result of 0 cannot be told apart from a stored 0.
int TBaseFrameDataGrid::CurrentInt(const QString &AFieldName) const
{
    bool ok = false;
    const int v = CurrentValue(AFieldName).toInt(&ok);
    return ok ? v : 0;
}

QString TBaseFrameDataGrid::CurrentText(const QString &AFieldName) const
{
    const QVariant v = CurrentValue(AFieldName);
    return v.isNull() ? QString() : v.toString();
}

// A result of 0 means no usable key: no key field is set, no row is current, or the value is not a
// number. Callers therefore test for a key above 0.
int TBaseFrameDataGrid::GetCurrentKeyID() const
{
    return F_KeyFieldName.isEmpty() ? 0 : CurrentInt(F_KeyFieldName);
}
QString TBaseFrameDataGrid::GetCurrentAccountName() const
{
    return CurrentText(QStringLiteral("AccountName"));
}
int TBaseFrameDataGrid::GetCurrentArticleID() const
{
    return CurrentInt(QStringLiteral("ArticleID"));
}
int TBaseFrameDataGrid::GetCurrentChangeID() const
{
    return CurrentInt(QStringLiteral("ChangeID"));
}
int TBaseFrameDataGrid::GetCurrentDetailID() const
{
    return CurrentInt(QStringLiteral("DetailID"));
}
int TBaseFrameDataGrid::GetCurrentExamID() const
{
    return CurrentInt(QStringLiteral("ExamID"));
}
int TBaseFrameDataGrid::GetCurrentFriendID() const
{
    return CurrentInt(QStringLiteral("FriendID"));
}
int TBaseFrameDataGrid::GetCurrentGroupID() const
{
    return CurrentInt(QStringLiteral("GroupID"));
}
int TBaseFrameDataGrid::GetCurrentInID() const
{
    return CurrentInt(QStringLiteral("InID"));
}
int TBaseFrameDataGrid::GetCurrentInOutID() const
{
    return CurrentInt(QStringLiteral("InOutID"));
}
int TBaseFrameDataGrid::GetCurrentOutID() const
{
    return CurrentInt(QStringLiteral("OutID"));
}
int TBaseFrameDataGrid::GetCurrentSalesID() const
{
    return CurrentInt(QStringLiteral("SalesID"));
}
int TBaseFrameDataGrid::GetCurrentTrackID() const
{
    return CurrentInt(QStringLiteral("TrackID"));
}
int TBaseFrameDataGrid::GetCurrentRuleID() const
{
    return CurrentInt(QStringLiteral("RuleID"));
}
double TBaseFrameDataGrid::GetCurrentPrice() const
{
    bool ok = false;
    const double v = CurrentValue(QStringLiteral("Price")).toDouble(&ok);
    return ok ? v : 0.0;
}
QString TBaseFrameDataGrid::GetCurrentReason() const
{
    return CurrentText(QStringLiteral("Reason"));
}
bool TBaseFrameDataGrid::GetCurrentIsChecked() const
{
    return CurrentValue(TDataGridCheckColumn::FieldName).toBool();
}

QString TBaseFrameDataGrid::GetCurrentFriendName() const
{
    if (!FDataSet)
        return QString();
    for (const QString &name : { QStringLiteral("FriendName"), QStringLiteral("Calc_FriendName") }) {
        const TDbField *f = FDataSet->FindField(name);
        // Takes the first of the two fields that exists and is visible. With FriendName hidden and
        // Calc_FriendName visible, the calculated one is read; with neither visible, the text is
        // empty.
        if (f && f->Visible())
            return CurrentText(name);
    }
    return QString();
}

// The friend of the last search condition wins when it is above 0; otherwise the current row
// decides.
int TBaseFrameDataGrid::GetLastWhereFriendID_Or_CurrentFriendID() const
{
    const int id = FLastWhere.GetFriendID();
    return id > 0 ? id : GetCurrentFriendID();
}

int TBaseFrameDataGrid::GetLastWhereGroupID_Or_CurrentGroupID() const
{
    const int id = FLastWhere.GetGroupID();
    return id > 0 ? id : GetCurrentGroupID();
}

// ---- row set ----

void TBaseFrameDataGrid::OpenDataSetOrShowError()
{
    // Errors are shown here and not passed on, so callers have to test Active() before they move
    // in the dataset.
    if (!FDataSet)
        return;
    try {
        FDataSet->Open();
    } catch (const std::exception &e) {
        ShowLoadError(QString::fromUtf8(e.what())); // the list stays empty
    }
}

// Opens through AnyDB instead of FDataSet->Open(), so failure arrives as false with the text in
// LastExceptionMessage, not as an exception. It then moves to the last row.
bool TBaseFrameDataGrid::Sub_Base_OpenPending()
{
    if (!FDataSet || !AnyDB)
        return false;
    if (!AnyDB->OpenDataSet(FDataSet)) {
        ShowLoadError(AnyDB->LastExceptionMessage);
        return false;
    }
    FDataSet->Last();
    return true;
}

// Does nothing without an open dataset or a key field, and does not report whether the key was
// found.
void TBaseFrameDataGrid::LocateKey(int AKey)
{
    if (FDataSet && FDataSet->Active() && !F_KeyFieldName.isEmpty())
        FDataSet->Locate(F_KeyFieldName, AKey);
}

// Closes, pauses and reopens, so the user sees the grid empty before it fills again. The result is
// true even when the loading failed; FDataSet->Active() tells whether there are rows to use.
bool TBaseFrameDataGrid::RefreshAllRecords_Manual()
{
    if (!FDataSet)
        return true;
    FDataSet->Close();
    pumpAndWait100ms();
    OpenDataSetOrShowError();
    if (FDataSet->Active())
        FDataSet->Last();
    return true;
}

void TBaseFrameDataGrid::RefreshAllRecords_Reopen()
{
    if (!FDataSet)
        return;
    FDataSet->Close();
    OpenDataSetOrShowError();
}

void TBaseFrameDataGrid::RefreshAllRecords_Last()
{
    RefreshAllRecords_Reopen();
    if (FDataSet && FDataSet->Active())
        FDataSet->Last();
}

void TBaseFrameDataGrid::RefreshAllRecords_FollowScroll()
{
    if (!FDataSet)
        return;
    FDataSet->Close();
    // Lets the emptied grid repaint without the 100 ms pause of the manual refresh.
    QCoreApplication::processEvents();
    OpenDataSetOrShowError();
    if (FDataSet->Active())
        FDataSet->Last();
}

void TBaseFrameDataGrid::RefreshAllRecords_HoldOld()
{
    // The key must be read before the reopening, because closing loses the current row. A key of 0
    // skips the search and the last row stays current.
    const int old = GetCurrentKeyID();
    RefreshAllRecords_Last();
    if (old > 0)
        LocateKey(old);
}

void TBaseFrameDataGrid::RefreshAllRecords_LocateNew(int ANewID)
{
    RefreshAllRecords_Last();
    LocateKey(ANewID);
}

// Refreshes a dataset that is already open and never opens a closed one, unlike the reopening
// methods above.
void TBaseFrameDataGrid::RefreshAllRecords_Default()
{
    if (!FDataSet || !FDataSet->Active())
        return;
    try {
        FDataSet->Refresh();
    } catch (const std::exception &e) {
        ShowLoadError(QString::fromUtf8(e.what())); // the dataset is closed, the list empty
    }
    TDBGridHelper::RecalcFooters(Grid1);
}

// Rereads the whole set, not just the current row.
void TBaseFrameDataGrid::RefreshCurrentRecord()
{
    RefreshAllRecords_Default();
}

void TBaseFrameDataGrid::CloseDataSetAndDelay100ms()
{
    // The pause is taken only when there was something to close.
    if (FDataSet && FDataSet->Active()) {
        FDataSet->Close();
        pumpAndWait100ms();
    }
}

void TBaseFrameDataGrid::ClearLastWhereAndTextColor()
{
    FLastWhere.Clear();
    TDBGridHelper::ResetColumnFontColors(Grid1);
    TDBGridHelper::ResetTitleFontColors(Grid1);
}

// Must be paired with EnableControlAndGoToBookMark. There is a single FBookMark, so a nested call
// would overwrite the position saved by the outer one.
void TBaseFrameDataGrid::DisableControlAndSaveBookMark()
{
    if (!FDataSet)
        return;
    // A value of -1 means there is no position to return to.
    FBookMark = FDataSet->Active() ? FDataSet->GetBookmark() : -1;
    FDataSet->DisableControls();
}

void TBaseFrameDataGrid::EnableControlAndGoToBookMark()
{
    if (!FDataSet)
        return;
    // Rows may have gone since the bookmark was taken, so its validity is tested first. The jump
    // is made before EnableControls, while the controls are still disabled.
    if (FBookMark >= 0 && FDataSet->Active() && FDataSet->BookmarkValid(FBookMark))
        FDataSet->GotoBookmark(FBookMark);
    FBookMark = -1;
    FDataSet->EnableControls();
}

void TBaseFrameDataGrid::ShowGridHint(const QString &AText, int AIconFlag)
{
    TProcedure::ShowHintText(Grid1, AText, 1500, AIconFlag);
}

// True means there are no records and the user has been told so with a hint for 1500 ms; callers
// simply leave.
bool TBaseFrameDataGrid::Check_IsNoRecords()
{
    if (!TDBGridHelper::Grid_Check_IsNoRecords(Grid1))
        return false;
    TProcedure::ShowHintText(
        Grid1->parentWidget() ? Grid1->parentWidget() : Grid1, TDBGridHelper::NoRecordsText, 1500, MB_ERROR);
    return true;
}

// Writes the new group straight to the table through AnyDB, past the dataset. No AfterPost
// follows, so the change mark and the refresh have to be made here. Returns false when the row is
// already in that group.
bool TBaseFrameDataGrid::Sub_Base_ChangeGroupID_AfterDrag(int ANewGroupID)
{
    if (TDBGridHelper::Grid_Check_IsNoRecords(Grid1) || !FDataSet->FindField(QStringLiteral("GroupID")))
        return false;
    if (GetCurrentGroupID() == ANewGroupID)
        return false;
    const int key = GetCurrentKeyID();
    if (key < 1 || !AnyDB)
        return false;
    // AnyDB is shared, so leftover text and parameters from an earlier statement must go before
    // the new one is built.
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParam(QStringLiteral("GroupID"), ANewGroupID);
    const bool ok = AnyDB->DoUpdate(F_TableName, F_KeyFieldName, key);
    if (ok) {
        // Marked before the refresh, so that AfterRefresh notes the new count and this list does
        // not later take its own change for someone else's.
        TTableChangeCounter::MarkChanged(F_TableName);
        RefreshAllRecords_Default();
    }
    return ok;
}

// Does the same change through the dataset's Edit and Post, so the AfterPost handler takes care of
// what follows and no refresh is made here.
bool TBaseFrameDataGrid::Sub_Base_ChangeGroupID_AfterMove(int ANewGroupID)
{
    if (TDBGridHelper::Grid_Check_IsNoRecords(Grid1))
        return false;
    TDbField *group = FDataSet->FindField(QStringLiteral("GroupID"));
    if (!group || GetCurrentGroupID() == ANewGroupID || GetCurrentKeyID() <= 0)
        return false;
    try {
        FDataSet->Edit();
        group->SetAsInteger(ANewGroupID);
        FDataSet->Post();
    } catch (const EDbError &e) {
        // Edit itself may have failed, in which case there is nothing to cancel; after a failed
        // Post the row must not be left in edit mode.
        if (FDataSet->IsEditing())
            FDataSet->Cancel();
        TProcedure::MsgBox(OwnerForm(), e.Message(), MB_ERROR, QStringLiteral("错误"));
        return false;
    }
    return true;
}

bool TBaseFrameDataGrid::Sub_ExportToFile_ByModuleName(const QString &AModuleName)
{
    return FExportAction->Sub_ExportToFile_ByModuleName(AModuleName);
}

QString TBaseFrameDataGrid::GetFilterString() const
{
    return TDBGridHelper::GetDataSetFilterText(Grid1);
}

void TBaseFrameDataGrid::SetFilterString(const QString &AValue)
{
    TDBGridHelper::SetDataSetFilterText(Grid1, AValue);
}

// ---- columns ----

void TBaseFrameDataGrid::HideColumns(const QString &AFieldNames)
{
    TDBGridHelper::SetColumnsVisible(Grid1, AFieldNames, false);
}

void TBaseFrameDataGrid::SetColumnFontColor_Blue(const QString &AFieldNames)
{
    // Cells and title are coloured separately; ClearLastWhereAndTextColor resets both.
    TDBGridHelper::SetColumnsFontColor(Grid1, AFieldNames, Qt::blue);
    TDBGridHelper::SetColumnTitleFontColor(Grid1, AFieldNames, Qt::blue);
}

void TBaseFrameDataGrid::SetColumnFontColor_Red(const QString &AFieldNames)
{
    TDBGridHelper::SetColumnsFontColor(Grid1, AFieldNames, Qt::red);
    TDBGridHelper::SetColumnTitleFontColor(Grid1, AFieldNames, Qt::red);
}

void TBaseFrameDataGrid::HideFooter()
{
    Grid1->SetFooterRowCount(0);
}

void TBaseFrameDataGrid::HideIndicator()
{
    Grid1->SetIndicatorVisible(false);
}

bool TBaseFrameDataGrid::GetRecNoVisible() const
{
    return Grid1->RecNoVisible();
}

void TBaseFrameDataGrid::SetRecNoVisible(bool AValue)
{
    Grid1->SetRecNoVisible(AValue);
    // The model needs the flag as well as the grid, but it exists only once AfterConstruction has
    // found a dataset.
    if (FModel)
        FModel->SetRecNoVisible(AValue);
}

// ---- (key, count) lists ----

bool TBaseFrameDataGrid::PickIntegerWithCountList(const QString &AFieldName, TIntegerWithCountList *AList)
{
    return FCountLists->PickIntegerWithCountList(AFieldName, AList);
}

bool TBaseFrameDataGrid::PickStringWithCountList(const QString &AFieldName, TStringWithCountList *AList)
{
    return FCountLists->PickStringWithCountList(AFieldName, AList);
}

TIntegerWithCountList *TBaseFrameDataGrid::PickIntegerWithCountList_ReturnList(const QString &AFieldName)
{
    return FCountLists->PickIntegerWithCountList_ReturnList(AFieldName);
}

TStringWithCountList *TBaseFrameDataGrid::PickStringWithCountList_ReturnList(const QString &AFieldName)
{
    return FCountLists->PickStringWithCountList_ReturnList(AFieldName);
}

// ---- check column ----

int TBaseFrameDataGrid::Chk_GetCheckedRecordCount()
{
    return FCheckColumn->Chk_GetCheckedRecordCount();
}
double TBaseFrameDataGrid::Chk_SumOfChecked(const QString &AFieldName)
{
    return FCheckColumn->Chk_SumOfChecked(AFieldName);
}
bool TBaseFrameDataGrid::Chk_SetAllChecked(bool AChecked)
{
    return FCheckColumn->Chk_SetAllChecked(AChecked);
}
bool TBaseFrameDataGrid::Chk_ClearChecked()
{
    return FCheckColumn->Chk_ClearChecked();
}
bool TBaseFrameDataGrid::Chk_ReverseChecked()
{
    return FCheckColumn->Chk_ReverseChecked();
}
bool TBaseFrameDataGrid::Chk_SetCheckedByFieldName(const QString &AFieldName, int AValue)
{
    return FCheckColumn->Chk_SetCheckedByFieldName(AFieldName, AValue);
}
bool TBaseFrameDataGrid::Chk_SetCheckedByFieldName(const QString &AFieldName, const QString &AValue)
{
    return FCheckColumn->Chk_SetCheckedByFieldName(AFieldName, AValue);
}
void TBaseFrameDataGrid::SetCurrentIsChecked(bool AValue)
{
    FCheckColumn->SetCurrentIsChecked(AValue);
}

// ---- grid layout ----

QString TBaseFrameDataGrid::GetIniKeyName(const QString &ASuffix) const
{
    return FLayout->GetIniKeyName(ASuffix);
}
QString TBaseFrameDataGrid::GetColumnOrdersText() const
{
    return TDBGridHelper::GetColumnOrdersText(Grid1);
}
void TBaseFrameDataGrid::SetColumnOrdersText(const QString &AText)
{
    TDBGridHelper::SetColumnOrdersText(Grid1, AText);
}
void TBaseFrameDataGrid::LoadColumnWidths()
{
    FLayout->LoadColumnWidths();
}
QString TBaseFrameDataGrid::GetComfortableColumnWidthsStringsText() const
{
    return FLayout->GetComfortableColumnWidthsStringsText();
}
void TBaseFrameDataGrid::SetComfortableColumnWidthsStringsText(const QString &AValue)
{
    FLayout->SetComfortableColumnWidthsStringsText(AValue);
}
void TBaseFrameDataGrid::SaveColumnOrders()
{
    FLayout->SaveColumnOrders();
}
void TBaseFrameDataGrid::SaveColumnWidths()
{
    FLayout->SaveColumnWidths();
}
bool TBaseFrameDataGrid::IsColumnOrdersUnchanged() const
{
    return FLayout->IsColumnOrdersUnchanged();
}
bool TBaseFrameDataGrid::IsColumnWidthsUnchanged() const
{
    return FLayout->IsColumnWidthsUnchanged();
}
void TBaseFrameDataGrid::RestoreOriginalColumnWidths()
{
    FLayout->RestoreOriginalColumnWidths();
}
// Named like a field, but reads from FLayout; do not keep the reference longer than the frame
// lives.
const QString &TBaseFrameDataGrid::FOriginalColumnOrdersText() const
{
    return FLayout->OriginalColumnOrdersText();
}
const TOriginalColumnWidths &TBaseFrameDataGrid::FOriginalWidths() const
{
    return FLayout->OriginalWidths();
}
const QString &TBaseFrameDataGrid::FComfortableColumnWidthsStringsText() const
{
    return FLayout->ComfortableColumnWidthsStringsText();
}

// ---- events ----

void TBaseFrameDataGrid::btnBaseRefreshClick()
{
    RefreshAllRecords_Manual();
}

void TBaseFrameDataGrid::btnBaseSearchClick()
{
    FSearchBar->Toggle();
}

void TBaseFrameDataGrid::ShowSearchBar()
{
    FSearchBar->ShowReady();
}

void TBaseFrameDataGrid::btnSearchCancelClick()
{
    FSearchBar->hide();
}

void TBaseFrameDataGrid::btnBaseToolsBoxClick()
{
    QMenu *menu = nullptr;
    // A derived frame replaces the base menu by owning one with an earlier name. The last name is
    // the menu made in the constructor.
    for (const char *name :
        { "PopupMenuToolsBox", "PopupMenu_ToolsBox", "PopupMenuMyToolsBox", "PopupMenuBaseToolsBox" })
        if ((menu = findChild<QMenu *>(QLatin1String(name))))
            break;
    if (!menu)
        return;
    const QPoint bottomLeft = btnBaseToolsBox->mapToGlobal(btnBaseToolsBox->rect().bottomLeft());
    const QScreen *screen = btnBaseToolsBox->screen();
    // Without a screen the width is taken as 1048576, so the menu opens at the bottom left.
    const int screenWidth = screen ? screen->geometry().width() : 1 << 20;
    // Near the right edge the menu opens from the button's right corner. On a screen 1920 wide, a
    // button 60 wide at x 1840 gives 1840 + 60 + 50 = 1950, so the right corner is used; at x 1800
    // the sum is 1910 and the left one is used.
    if (screenWidth < bottomLeft.x() + btnBaseToolsBox->width() + 50)
        menu->popup(btnBaseToolsBox->mapToGlobal(btnBaseToolsBox->rect().bottomRight()));
    else
        menu->popup(bottomLeft);
}

void TBaseFrameDataGrid::Grid1CellClick(const QModelIndex &AIndex)
{
    // A click counts as a scroll even on the row that is already current, so the scroll action
    // runs again for it.
    RestartTimerScroll();
    FCheckColumn->CellClicked(AIndex.column());
}

void TBaseFrameDataGrid::Grid1DblClick()
{
    if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty())
        return;
    // A configured button takes precedence, and the action is not tried after it. click() has no
    // effect on a disabled button, so its enabled state governs the double click too.
    if (F_DoubleClickButton) {
        if (qobject_cast<QToolButton *>(F_DoubleClickButton) || qobject_cast<QPushButton *>(F_DoubleClickButton))
            F_DoubleClickButton->click();
        return;
    }
    if (F_DoubleClickAction)
        F_DoubleClickAction->trigger();
}

void TBaseFrameDataGrid::popMoveToFirstClick()
{
    if (FDataSet && FDataSet->Active())
        FDataSet->First();
}

void TBaseFrameDataGrid::popMoveToLastClick()
{
    if (FDataSet && FDataSet->Active())
        FDataSet->Last();
}

void TBaseFrameDataGrid::popResetColumnsOrderClick()
{
    if (IsColumnOrdersUnchanged()) {
        ShowGridHint(QStringLiteral("表格顺序未调整，不需要复位"), MB_WARNING);
        return;
    }
    FLayout->RestoreOriginalColumnOrders();
    ShowGridHint(QStringLiteral("表格顺序已经复位"), MB_INFORMATION);
}

void TBaseFrameDataGrid::popResetColumnsWidthClick()
{
    if (IsColumnWidthsUnchanged()) {
        ShowGridHint(QStringLiteral("表格宽度未调整，不需要复位"), MB_WARNING);
        return;
    }
    RestoreOriginalColumnWidths();
    ShowGridHint(QStringLiteral("表格宽度已经复位"), MB_INFORMATION);
}

void TBaseFrameDataGrid::popResetGridClick()
{
    // Leaves early only if both order and widths are untouched; a change in either one restores
    // both.
    if (IsColumnOrdersUnchanged() && IsColumnWidthsUnchanged()) {
        ShowGridHint(QStringLiteral("表格宽度未调整，不需要复位"), MB_WARNING);
        return;
    }
    FLayout->RestoreOriginalColumnOrders();
    RestoreOriginalColumnWidths();
    ShowGridHint(QStringLiteral("表格宽度已经复位"), MB_INFORMATION);
}

void TBaseFrameDataGrid::popBaseExportToXlsClick()
{
    if (Check_IsNoRecords())
        return;
    Sub_ExportToFile_ByModuleName(QString());
}

// Watches the viewport for dragging a row out and for the right-button menu. Events go on to the
// base class, except the mouse move that has just carried out a drag.
bool TBaseFrameDataGrid::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == Grid1->viewport()) {
        switch (AEvent->type()) {
        case QEvent::MouseButtonPress: {
            const auto *m = static_cast<QMouseEvent *>(AEvent);
            // Viewport coordinates start below the titles.
            const int y = m->position().toPoint().y() + Grid1->horizontalHeader()->height();
            if (FAllowDragOut && m->button() == Qt::LeftButton && y >= Grid1->horizontalHeader()->height() && y >= 15) {
                FMouseDownInfoForDrag.X = m->position().toPoint().x();
                FMouseDownInfoForDrag.Y = y;
                // A TickCount of 0 means that no press is waiting to become a drag; the move
                // handler relies on this.
                FMouseDownInfoForDrag.TickCount = qint32(QDateTime::currentMSecsSinceEpoch());
            }
            break;
        }
        case QEvent::MouseMove: {
            const auto *m = static_cast<QMouseEvent *>(AEvent);
            if (!FAllowDragOut || !(m->buttons() & Qt::LeftButton) || FMouseDownInfoForDrag.TickCount == 0)
                break;
            const QPoint p = m->position().toPoint();
            const int y = p.y() + Grid1->horizontalHeader()->height();
            // The mouse must travel more than 10 pixels on one axis, so a slightly shaky click
            // does not start a drag.
            if (qAbs(p.x() - FMouseDownInfoForDrag.X) <= 10 && qAbs(y - FMouseDownInfoForDrag.Y) <= 10)
                break;
            const qint32 now = qint32(QDateTime::currentMSecsSinceEpoch());
            const qint32 pressed = FMouseDownInfoForDrag.TickCount;
            // Cleared before the drag starts, so one press leads to at most one attempt, even if
            // that attempt is then turned down.
            FMouseDownInfoForDrag.TickCount = 0;
            // The press must be less than 2 seconds old: pressed at 1000 and moved at 2500 gives
            // 1500 and a drag. The difference is taken in 64 bits so it cannot overflow; if the
            // 32-bit count wraps in between, it is huge and no drag starts.
            if (qAbs(qint64(now) - pressed) < 2000 && GetCurrentKeyID() > 0) {
                auto *drag = new QDrag(this);
                auto *mime = new QMimeData;
                // The receiver gets the key as decimal text, for example "42" for key 42.
                mime->setData(QStringLiteral("application/x-miniapps-grid-row"), QByteArray::number(GetCurrentKeyID()));
                drag->setMimeData(mime);
                // Blocks until the drop or cancel. Returning true afterwards keeps the grid from
                // treating the same move as a selection.
                drag->exec(Qt::MoveAction);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *m = static_cast<QMouseEvent *>(AEvent);
            if (m->button() == Qt::RightButton && FAllowRightMenu)
                if (auto *menu = findChild<QMenu *>(QStringLiteral("PopupMenuRight")))
                    menu->popup(Grid1->viewport()->mapToGlobal(m->position().toPoint()));
            break;
        }
        default:
            break;
        }
    }
    return TBaseFrameDataControl::eventFilter(AWatched, AEvent);
}
