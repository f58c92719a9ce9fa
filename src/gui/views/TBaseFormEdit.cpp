/*
 * Runs a window that shows either a grid of rows or an edit panel for the current row, both
 * working on the single dataset FDQuery1. The first show triggers FormCreate, which measures the
 * panels, loads the rows through Sub_LoadRecords and opens the list. Add and modify put the
 * dataset into an editing state before switching to the edit panel; OK posts and cancel discards
 * before the list returns. The grid's current row and the dataset's record follow each other
 * through signals in both directions.
 */
#include "gui/views/TBaseFormEdit.h"

#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSource.h"
#include "core/util/TProcedure.h"
#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TDataSetTableModel.h"
#include "gui/views/TDataSetTranslator.h"
#include "gui/views/TDialogPlacement.h"
#include "gui/views/TFieldDataLink.h"
#include "gui/views/TLayoutUtils.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QPushButton *makeButton(QWidget *AParent, const char *AName, const QString &ACaption)
{
    auto *button = new QPushButton(ACaption, AParent);
    button->setObjectName(QLatin1String(AName));
    button->setAutoDefault(false);
    return button;
}
} // namespace

TBaseFormEdit::TBaseFormEdit(QWidget *AParent)
    : QWidget(AParent)
{
    // Makes the form a window of its own even when it has a parent.
    setWindowFlag(Qt::Window, true);
    setFont(TLayoutUtils::StandardFont());
    // The form is deleted once a close is accepted, so it has to be created with new, and a
    // pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose, true);

    FDQuery1 = new TDbDataSet(this);
    FDQuery1->setObjectName(QStringLiteral("FDQuery1"));
    DataSource1 = new TDbDataSource(this, FDQuery1);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSetTranslator1 = new TDataSetTranslator(this);
    DataSetTranslator1->setObjectName(QStringLiteral("DataSetTranslator1"));
    DataSetTranslator1->SetDataSet(FDQuery1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    layoutList = new QWidget(this);
    layoutList->setObjectName(QStringLiteral("layoutList"));
    auto *listLayout = new QHBoxLayout(layoutList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    pnlLeftButtons = new QFrame(layoutList);
    pnlLeftButtons->setObjectName(QStringLiteral("pnlLeftButtons"));
    auto *buttons = new QVBoxLayout(pnlLeftButtons);
    btnAdd = makeButton(pnlLeftButtons, "btnAdd", QStringLiteral("增 加"));
    btnModify = makeButton(pnlLeftButtons, "btnModify", QStringLiteral("修 改"));
    btnDelete = makeButton(pnlLeftButtons, "btnDelete", QStringLiteral("删 除"));
    btnClose = makeButton(pnlLeftButtons, "btnClose", QStringLiteral("关 闭"));
    for (QPushButton *b : { btnAdd, btnModify, btnDelete, btnClose })
        buttons->addWidget(b);
    buttons->addStretch(1);
    listLayout->addWidget(pnlLeftButtons);
    pnlGrid = new QFrame(layoutList);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    auto *gridLayout = new QVBoxLayout(pnlGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    DBGridEh1 = new QTableView(pnlGrid);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid only displays rows; changes go through the edit panel, where OK and cancel decide
    // about them.
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->horizontalHeader()->setSectionsMovable(true);
    FModel = new TDataSetTableModel(this);
    FModel->SetDataSet(FDQuery1);
    DBGridEh1->setModel(FModel);
    gridLayout->addWidget(DBGridEh1);
    listLayout->addWidget(pnlGrid, 1);
    root->addWidget(layoutList);

    layoutDetail = new QWidget(this);
    layoutDetail->setObjectName(QStringLiteral("layoutDetail"));
    auto *detailLayout = new QVBoxLayout(layoutDetail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    PageControlDetail = new QTabWidget(layoutDetail);
    PageControlDetail->setObjectName(QStringLiteral("PageControlDetail"));
    // Created without a parent because addTab hands it to the tab widget.
    SheetEdit = new QWidget;
    SheetEdit->setObjectName(QStringLiteral("SheetEdit"));
    PageControlDetail->addTab(SheetEdit, QString());
    detailLayout->addWidget(PageControlDetail, 1);
    pnlOKCancel = new QFrame(layoutDetail);
    pnlOKCancel->setObjectName(QStringLiteral("pnlOKCancel"));
    pnlOKCancel->setFixedHeight(48);
    auto *bar = new QHBoxLayout(pnlOKCancel);
    bar->setContentsMargins(0, 10, 30, 10);
    bar->setSpacing(20);
    bar->addStretch(1);
    btnOK = makeButton(pnlOKCancel, "btnOK", QStringLiteral("确定"));
    btnOK->setFixedSize(82, 28);
    btnCancel = makeButton(pnlOKCancel, "btnCancel", QStringLiteral("取消"));
    btnCancel->setFixedSize(81, 28);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);
    detailLayout->addWidget(pnlOKCancel);
    root->addWidget(layoutDetail);

    // Starting sizes that a derived form may change before the first show. FormCreate derives the
    // window sizes from them: 600 x 400 gives a list window of 610 x 430, 420 x 300 an edit window
    // of 430 x 330.
    layoutList->resize(600, 400);
    layoutDetail->resize(420, 300);

    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { btnModifyClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // Going through the button's click means that a double click does nothing while btnModify is
    // disabled.
    connect(DBGridEh1, &QTableView::doubleClicked, this, [this] {
        if (FDQuery1->Active() && !FDQuery1->IsEmpty())
            btnModify->click();
    });
    // Has to follow setModel, which gives the view a new selection model; another setModel later
    // would leave this connection on the old one.
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &ACurrent) {
            // Grid rows count from 0 and records from 1, so row 4 is record 5. The comparison ends
            // the loop with SyncGridToDataSet, as a record that is already current is not set
            // again.
            if (ACurrent.isValid() && FDQuery1->Active() && ACurrent.row() + 1 != FDQuery1->RecNo())
                FDQuery1->SetRecNo(ACurrent.row() + 1);
        });
    connect(FDQuery1, &TDbDataSet::CurrentRowChanged, this, [this] { SyncGridToDataSet(); });
    // A model reset clears the grid's current cell, so it is set again from the dataset.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] { SyncGridToDataSet(); });
}

void TBaseFormEdit::SyncGridToDataSet()
{
    if (!FDQuery1->Active() || FDQuery1->IsEmpty())
        return;
    const int row = FDQuery1->RecNo() - 1;
    // Moves only when the row differs, which stops the two signals from calling each other on and
    // on. The user's column is kept; without a current cell it is -1, and qMax makes it 0.
    if (DBGridEh1->currentIndex().row() != row)
        DBGridEh1->setCurrentIndex(FModel->index(row, qMax(0, DBGridEh1->currentIndex().column())));
}

void TBaseFormEdit::setVisible(bool AVisible)
{
    // The setup waits for the first show because Sub_LoadRecords is virtual: called from the base
    // constructor, it would not reach the derived override.
    if (AVisible && !FCreated) {
        FCreated = true;
        FormCreate();
    }
    QWidget::setVisible(AVisible);
}

void TBaseFormEdit::FormCreate()
{
    // The tab text serves as the module name, so a form that sets only the tab's caption still
    // gets its window title.
    FModuleName = PageControlDetail->tabText(0);
    if (!FActiveControl)
        FActiveControl = SheetEdit->focusWidget();
    for (QFrame *panel : { pnlLeftButtons, pnlGrid, pnlOKCancel })
        panel->setFrameShape(QFrame::NoFrame);
    // Measured once, before ShowPanel starts resizing the window and with it the panels; later
    // switches reuse these numbers.
    FListPanelWidth = layoutList->width() + 10;
    FListPanelHeight = layoutList->height() + 30;
    FDetailPanelWidth = layoutDetail->width() + 10;
    FDetailPanelHeight = layoutDetail->height() + 30;
    layoutList->hide();
    layoutDetail->hide();
    try {
        DataSetTranslator1->TranslateDataSet();
        // The fields of a query exist once it is open: translate the loaded rows' fields too.
        const bool hadFields = FDQuery1->FieldCount() > 0;
        // When loading gives false, both panels stay hidden, so an override returns true if the
        // list is to appear.
        if (Sub_LoadRecords()) {
            if (!hadFields)
                DataSetTranslator1->TranslateDataSet();
            ShowPanel_List();
        }
    } catch (const EDbError &e) {
        ShowError(e.Message());
    }
}

// Can be called before or after the first show, as it sets both the tab and the stored name. With
// a null AActiveControl before the first show, FormCreate falls back on the focus widget of
// SheetEdit.
void TBaseFormEdit::Init_001(const QString &AModuleName, QWidget *AActiveControl)
{
    PageControlDetail->setTabText(0, AModuleName);
    FModuleName = AModuleName;
    FActiveControl = AActiveControl;
}

bool TBaseFormEdit::IsDetailShown() const
{
    // isHidden asks about the panel's own state, so the answer does not depend on whether the
    // window itself is visible.
    return !layoutDetail->isHidden();
}

void TBaseFormEdit::ShowPanel(QWidget *APanel, int AWidth, int AHeight, bool ASizeable)
{
    layoutList->hide();
    layoutDetail->hide();
    // Lifts the limits that setFixedSize left behind. Without this, a list of 610 x 430 shown
    // after the edit panel would be held at 430 x 330.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (ASizeable)
        resize(AWidth, AHeight);
    else
        setFixedSize(AWidth, AHeight);
    // Placed after the resize because a centred position depends on the new size.
    TDialogPlacement::PlaceInCentre(this);
    APanel->show();
}

void TBaseFormEdit::ShowPanel_List()
{
    ShowPanel(layoutList, FListPanelWidth, FListPanelHeight, true);
    DBGridEh1->setFocus();
    DisplayTitle_RecordCount();
}

void TBaseFormEdit::ShowPanel_Detail()
{
    ShowPanel(layoutDetail, FDetailPanelWidth, FDetailPanelHeight, false);
    if (FActiveControl)
        FActiveControl->setFocus();
}

void TBaseFormEdit::DisplayTitle_RecordCount()
{
    // A closed dataset is counted as -1, which keeps it apart from an open one with 0 rows.
    const int count = FDQuery1->Active() ? FDQuery1->RecordCount() : -1;
    setWindowTitle(FModuleName + QStringLiteral(" [共%1条记录]").arg(count));
}

void TBaseFormEdit::ShowError(const QString &AMessage)
{
    TBoundControlUtils::ShowDataError(this, AMessage);
}

bool TBaseFormEdit::DataSetReady()
{
    QWidget *over = DBGridEh1->parentWidget();
    if (!DBGridEh1->model() || !FModel->DataSet()) {
        TProcedure::ShowHintText(
            over, QStringLiteral("未指定Grid.DataSource或者Grid.DataSource.DataSet！"), 1500, MB_ERROR);
        return false;
    }
    if (!FModel->DataSet()->Active()) {
        TProcedure::ShowHintText(over, QStringLiteral("未打开数据集DataSet！"), 1500, MB_ERROR);
        return false;
    }
    return true;
}

bool TBaseFormEdit::HasRows()
{
    // Callers check DataSetReady first, so an empty result here means an open dataset without
    // rows.
    if (FDQuery1->IsEmpty()) {
        TProcedure::ShowHintText(DBGridEh1->parentWidget(), QStringLiteral("一条记录也没有！"), 1500, MB_ERROR);
        return false;
    }
    return true;
}

void TBaseFormEdit::btnAddClick()
{
    if (!DataSetReady())
        return;
    try {
        // Set before the panel is prepared, so that Sub_InitDetailPanel and later Sub_SaveRecord
        // can tell by Command() which edit is running.
        FCommand = ecAdd;
        // Taken before Append moves to the new row; btnCancelClick uses it to return to the row
        // the user came from.
        FBookBeforeAdd = FDQuery1->GetBookmark();
        FDQuery1->Append();
        ShowPanel_Detail();
        Sub_InitDetailPanel();
        setWindowTitle(QStringLiteral("%1 [增加]").arg(FModuleName));
    } catch (const EDbError &e) {
        ShowError(e.Message());
    }
}

void TBaseFormEdit::btnModifyClick()
{
    if (!DataSetReady() || !HasRows())
        return;
    try {
        FCommand = ecModify;
        // Runs before the panel switch: if the row cannot be edited, the error is shown and the
        // list stays in view.
        FDQuery1->Edit();
        ShowPanel_Detail();
        Sub_InitDetailPanel();
        setWindowTitle(QStringLiteral("%1 [修改]").arg(FModuleName));
    } catch (const EDbError &e) {
        ShowError(e.Message());
    }
}

void TBaseFormEdit::btnDeleteClick()
{
    if (!DataSetReady() || !HasRows())
        return;
    if (TProcedure::MsgBox(this, QStringLiteral("真的要删除吗？"), MB_WARNING_YESNO, QString()) != ID_YES)
        return;
    try {
        FDQuery1->Delete();
        // The deletion is committed at once. If Delete throws, the commit is skipped, but the
        // count in the title is still refreshed below.
        if (AnyDB)
            AnyDB->CommitTrans();
    } catch (const EDbError &e) {
        ShowError(e.Message());
    }
    DisplayTitle_RecordCount();
}

void TBaseFormEdit::btnOKClick()
{
    // Taking the focus makes the control being edited lose it, so a value written on leaving
    // reaches the record before the links are gone through.
    btnOK->setFocus();
    try {
        for (TFieldDataLink *link : findChildren<TFieldDataLink *>()) {
            QString error;
            // The first refused value jumps to the catch below, so nothing is posted and the edit
            // panel stays open with the input. A false result with an empty message does not count
            // as a refusal.
            if (!link->UpdateRecord(&error) && !error.isEmpty())
                throw EDbError(error);
        }
        // False keeps the edit panel open without a message from here, so an override that refuses
        // has to tell the user why.
        if (!Sub_SaveRecord())
            return;
        // What the derived form left unposted is saved with the rest.
        if (FDQuery1->IsEditing())
            FDQuery1->Post();
        ShowPanel_List();
    } catch (const EDbError &e) {
        TProcedure::MsgBox(
            this, QStringLiteral("保存失败，提示内容如下：#13#10") + e.Message(), MB_ERROR, QStringLiteral("保存失败"));
    }
}

void TBaseFormEdit::btnCancelClick()
{
    try {
        // Read before Cancel, which ends the insert state. Only a cancelled insert goes back to
        // the bookmark; a cancelled modify is already on its row.
        const bool inserting = FDQuery1->State() == TDataSetState::dsInsert;
        FDQuery1->Cancel();
        if (inserting && FDQuery1->BookmarkValid(FBookBeforeAdd))
            FDQuery1->GotoBookmark(FBookBeforeAdd);
    } catch (const EDbError &e) {
        ShowError(e.Message());
    }
    // Also reached after an error, so cancelling always leads back to the list.
    ShowPanel_List();
}

void TBaseFormEdit::btnCloseClick()
{
    if (AnyDB)
        AnyDB->CommitTrans();
    close();
}

void TBaseFormEdit::closeEvent(QCloseEvent *AEvent)
{
    // While the edit panel is open, closing the window counts as cancel: the event is ignored and
    // the list returns. The next close then ends the form.
    if (IsDetailShown()) {
        AEvent->ignore();
        btnCancelClick();
        return;
    }
    QWidget::closeEvent(AEvent);
}
