/*
 * Lists the entries of the recycle bin in a table and lets the user restore one, purge one or
 * empty the bin. LoadItems fills the table and hides the entry key in the time cell; the button
 * handlers get the key back through CurrentItemID and pass it to a fresh TRecycleBin. After each
 * action, refused or not, the list is read again, so the table follows the bin and not the other
 * way round. A successful restore also goes through TRecycleRefresh, because other windows may
 * show the rows that came back.
 */
#include "gui/recycle/TDlgRecycleBin.h"

#include "core/recycle/TRecycleBin.h"
#include "core/util/TProcedure.h"
#include "gui/recycle/TRecycleRefresh.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The order must match the header labels in the constructor; colCount comes last because it gives
// the number of columns.
enum TColumn { colWhen, colKind, colLabel, colRows, colCount };
} // namespace

TDlgRecycleBin::TDlgRecycleBin(QWidget *AParent)
    : QDialog(AParent)
{
    setObjectName(QStringLiteral("TDlgRecycleBin"));
    setWindowTitle(QStringLiteral("回收站"));
    resize(760, 440);
    auto *layout = new QVBoxLayout(this);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);

    Grid = new QTableWidget(0, colCount, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels(
        { QStringLiteral("时间"), QStringLiteral("操作"), QStringLiteral("内容"), QStringLiteral("条数") });
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->setVisible(false);
    Grid->horizontalHeader()->setSectionResizeMode(colLabel, QHeaderView::Stretch);
    Grid->setColumnWidth(colWhen, 150);
    Grid->setColumnWidth(colKind, 60);
    Grid->setColumnWidth(colRows, 60);
    layout->addWidget(Grid, 1);

    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *AName, const QString &ACaption) {
        auto *b = new QPushButton(ACaption, this);
        b->setObjectName(QLatin1String(AName));
        // A push button in a dialog is auto-default otherwise, and Enter in the table could then
        // press one of these, such as the purge.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnRestore = button("btnRestore", QStringLiteral("还原"));
    btnPurge = button("btnPurge", QStringLiteral("彻底删除"));
    buttons->addStretch(1);
    btnClear = button("btnClear", QStringLiteral("清空回收站"));
    btnClose = button("btnClose", QStringLiteral("关闭"));
    layout->addLayout(buttons);

    connect(btnRestore, &QPushButton::clicked, this, &TDlgRecycleBin::btnRestoreClick);
    connect(btnPurge, &QPushButton::clicked, this, &TDlgRecycleBin::btnPurgeClick);
    connect(btnClear, &QPushButton::clicked, this, &TDlgRecycleBin::btnClearClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::itemSelectionChanged, this, &TDlgRecycleBin::UpdateButtons);
    // The row and column of the signal are dropped; the handler works on the current row, which
    // the double click has just set.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TDlgRecycleBin::btnRestoreClick);
    // Comes last, because filling the list ends in UpdateButtons, which needs all the buttons to
    // exist.
    LoadItems();
}

void TDlgRecycleBin::Show(QWidget *AOwner)
{
    TDlgRecycleBin dlg(AOwner);
    dlg.exec();
}

void TDlgRecycleBin::LoadItems()
{
    TRecycleBin bin;
    const QList<TRecycleItem> items = bin.Items();
    // Going through zero rows drops the old cells together with the old selection, so no key of an
    // earlier load survives.
    Grid->setRowCount(0);
    Grid->setRowCount(int(items.size()));
    for (int r = 0; r < items.size(); ++r) {
        const TRecycleItem &item = items.at(r);
        auto *when = new QTableWidgetItem(item.When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The key travels with the row in this cell; CurrentItemID reads it from the same column
        // and role, so both places must change together.
        when->setData(Qt::UserRole, item.ItemID);
        Grid->setItem(r, colWhen, when);
        auto *kind = new QTableWidgetItem(
            item.Kind == TRecycleKind::Inserted ? QStringLiteral("导入") : QStringLiteral("删除"));
        kind->setTextAlignment(Qt::AlignCenter);
        Grid->setItem(r, colKind, kind);
        Grid->setItem(r, colLabel, new QTableWidgetItem(item.Label));
        auto *rows = new QTableWidgetItem(QString::number(item.RowCount));
        rows->setTextAlignment(Qt::AlignCenter);
        Grid->setItem(r, colRows, rows);
    }
    // A database without a bin is told apart from an empty bin, as both give an empty table.
    if (!bin.IsKept())
        lblInfo->setText(QStringLiteral("这个数据库没有回收站。"));
    else if (items.isEmpty())
        lblInfo->setText(QStringLiteral("回收站是空的。删除的亲友、红包记录和分组会先放到这里，可以随时还原。"));
    else
        lblInfo->setText(QStringLiteral("回收站里有 %1 项。删除的亲友、红包记录和分组会先放到这里，%2 天后自动清除。")
                             .arg(items.size())
                             .arg(TRecycleBin::KeepDays));
    // Selecting a row lets the user restore the top entry at once.
    if (!items.isEmpty())
        Grid->selectRow(0);
    // Called directly as well, since an empty list may bring no selection signal and the buttons
    // would keep their old state.
    UpdateButtons();
}

// The current row alone is not enough: Ctrl+click can clear the selection while the row stays
// current, and an action would then hit a row that does not look chosen. Zero stands for no entry,
// so callers test for a key above 0.
int TDlgRecycleBin::CurrentItemID() const
{
    const int row = Grid->currentRow();
    const QTableWidgetItem *item
        = row >= 0 && Grid->selectionModel()->isRowSelected(row, QModelIndex()) ? Grid->item(row, colWhen) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TDlgRecycleBin::UpdateButtons()
{
    const bool any = CurrentItemID() > 0;
    btnRestore->setEnabled(any);
    btnPurge->setEnabled(any);
    btnClear->setEnabled(Grid->rowCount() > 0);
}

void TDlgRecycleBin::btnRestoreClick()
{
    // A double click gets here without passing the button's enabled state, so the key is checked
    // again.
    const int id = CurrentItemID();
    if (id <= 0)
        return;
    const TRecycleResult result = TRecycleBin().Restore(id);
    if (!result.Ok) {
        TProcedure::MsgBox(this, result.Message, MB_WARNING, QStringLiteral("还原"));
        // The refused entry may have left the bin by another way; reading again shows what is
        // really there.
        LoadItems();
        return;
    }
    TRecycleRefresh::AfterChange(result);
    LoadItems();
    TProcedure::ShowHintText(Grid, QStringLiteral("已还原：%1").arg(result.Label), 2500, 64);
}

void TDlgRecycleBin::btnPurgeClick()
{
    const int id = CurrentItemID();
    if (id <= 0)
        return;
    // Taken before the question, while the row is known to be the chosen one.
    const QString label = Grid->item(Grid->currentRow(), colLabel)->text();
    if (TProcedure::MsgBox(this, QStringLiteral("真的要彻底删除“%1”吗？#13#10彻底删除之后不能再还原。").arg(label),
            MB_WARNING_YESNO, QStringLiteral("彻底删除"))
        != ID_YES)
        return;
    // A failure is reported, but the list is still reloaded below, so it shows the entry only if
    // the bin still has it.
    if (!TRecycleBin().Purge(id))
        TProcedure::MsgBox(this, QStringLiteral("彻底删除失败，请重试！"), MB_ERROR);
    LoadItems();
}

void TDlgRecycleBin::btnClearClick()
{
    if (Grid->rowCount() == 0)
        return;
    // The count in the question is that of the table, as it was last loaded.
    if (TProcedure::MsgBox(this,
            QStringLiteral("真的要清空回收站吗？#13#10回收站里的 %1 项都将被彻底删除，不能再还原。")
                .arg(Grid->rowCount()),
            MB_WARNING_YESNO, QStringLiteral("清空回收站"))
        != ID_YES)
        return;
    if (!TRecycleBin().Clear())
        TProcedure::MsgBox(this, QStringLiteral("清空回收站失败，请重试！"), MB_ERROR);
    LoadItems();
}
