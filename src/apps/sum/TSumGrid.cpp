/*
 * Implements an editable grid whose column 0 shows row numbers and whose rows grow as the user
 * types. Text changes arrive through OnItemChanged, which drops those made while FFilling is set
 * and reports the rest as CellsChanged. An edit is tracked from edit() to closeEditor() in
 * FEditRow, FEditCol and FEditedChanged, so that leaving a changed cell can add rows and emit
 * CellLeftChanged. Methods that write cells set FFilling and then put back its former value, which
 * lets them call one another.
 */
#include "apps/sum/TSumGrid.h"

#include "apps/sum/TSumWait.h"
#include <QDialog>

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace {
const QColor InvalidColor(Qt::yellow);

} // namespace

TSumGrid::TSumGrid(QWidget *AParent)
    : QTableWidget(AParent)
{
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setAlternatingRowColors(false);
    connect(this, &QTableWidget::itemChanged, this, &TSumGrid::OnItemChanged);
    FSweepTimer = new QTimer(this);
    FSweepTimer->setInterval(20);
    connect(FSweepTimer, &QTimer::timeout, this, [this] {
        // The end of the sweep is checked on the tick after the last selected row, so that row
        // stays visible for a full interval before the selection is cleared.
        if (FSweepRow >= rowCount()) {
            FSweepTimer->stop();
            clearSelection();
            setCurrentCell(0, 1);
            return;
        }
        selectRow(FSweepRow);
        FSweepRow += FSweepStep;
    });
}

QString TSumGrid::CellText(int ARow, int ACol) const
{
    const QTableWidgetItem *cell = item(ARow, ACol);
    return cell ? cell->text() : QString();
}

// Returns the cell's item and creates it when missing, with the column's alignment and, in column
// 0, without the editable and selectable flags. Creation runs under FFilling because setItem
// reports a change.
QTableWidgetItem *TSumGrid::ItemAt(int ARow, int ACol)
{
    QTableWidgetItem *cell = item(ARow, ACol);
    if (cell)
        return cell;
    const bool filling = FFilling;
    FFilling = true;
    cell = new QTableWidgetItem;
    if (ACol == 0) {
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(palette().button());
    }
    if (ACol < FAlignments.size())
        cell->setTextAlignment(FAlignments.at(ACol));
    setItem(ARow, ACol, cell);
    FFilling = filling;
    return cell;
}

void TSumGrid::SetCellText(int ARow, int ACol, const QString &AText)
{
    if (ARow < 0 || ARow >= rowCount() || ACol < 0 || ACol >= columnCount())
        return;
    // The former value is restored instead of false, so a call from inside another guarded method
    // does not end that method's guard early.
    const bool filling = FFilling;
    FFilling = true;
    ItemAt(ARow, ACol)->setText(AText);
    FFilling = filling;
}

bool TSumGrid::IsRowEmpty(int ARow) const
{
    // Starts at column 1, since the row number would otherwise make every row count as filled.
    for (int c = 1; c < columnCount(); ++c)
        if (!CellText(ARow, c).trimmed().isEmpty())
            return false;
    return true;
}

bool TSumGrid::IsAllEmpty() const
{
    return LastFilledRow() < 0;
}

int TSumGrid::LastFilledRow() const
{
    for (int r = rowCount() - 1; r >= 0; --r)
        if (!IsRowEmpty(r))
            return r;
    return -1;
}

void TSumGrid::SetDataRowCount(int ACount)
{
    if (ACount == rowCount())
        return;
    const bool filling = FFilling;
    FFilling = true;
    setRowCount(ACount);
    // Items are created for all cells at once, so new rows get their alignment and their read-only
    // number cell. Unlike the Ensure methods, this one also shrinks the grid and drops the rows
    // beyond ACount.
    for (int r = 0; r < ACount; ++r)
        for (int c = 0; c < columnCount(); ++c)
            ItemAt(r, c);
    FFilling = filling;
    RenumberRows();
}

void TSumGrid::EnsureTrailingEmptyRows()
{
    // LastFilledRow is an index, hence 3 for two spare rows: with row 4 filled last, 7 rows are
    // wanted and rows 5 and 6 are empty. An empty grid gives -1 + 3 = 2 rows.
    const int wanted = LastFilledRow() + 3;
    if (rowCount() < wanted)
        SetDataRowCount(wanted);
}

void TSumGrid::EnsureRowsAfter(int ARow)
{
    if (rowCount() < ARow + 3)
        SetDataRowCount(ARow + 3);
}

void TSumGrid::RenumberRows()
{
    const bool filling = FFilling;
    FFilling = true;
    for (int r = 0; r < rowCount(); ++r)
        ItemAt(r, 0)->setText(QString::number(r + 1));
    FFilling = filling;
}

void TSumGrid::SetCellInvalid(int ARow, int ACol, bool AInvalid)
{
    if (ARow < 0 || ARow >= rowCount())
        return;
    const bool filling = FFilling;
    FFilling = true;
    QTableWidgetItem *cell = ItemAt(ARow, ACol);
    // Column 0 goes back to the button colour and the others to no brush, matching what ItemAt
    // sets up.
    const QBrush normal = ACol == 0 ? palette().button() : QBrush();
    const QBrush wanted = AInvalid ? QBrush(InvalidColor) : normal;
    if (cell->background() != wanted)
        cell->setBackground(wanted);
    FFilling = filling;
}

void TSumGrid::SetColumnAlignment(int ACol, Qt::Alignment AAlign)
{
    // Columns skipped so far get left alignment, so that the list can be indexed by column. ItemAt
    // reads the same list for cells created later.
    while (FAlignments.size() <= ACol)
        FAlignments.append(Qt::AlignLeft | Qt::AlignVCenter);
    FAlignments[ACol] = AAlign | Qt::AlignVCenter;
    const bool filling = FFilling;
    FFilling = true;
    for (int r = 0; r < rowCount(); ++r)
        ItemAt(r, ACol)->setTextAlignment(FAlignments.at(ACol));
    FFilling = filling;
}

void TSumGrid::CloseEditor()
{
    if (!IsEditing())
        return;
    // While a cell is being edited, indexWidget returns its editor. The text is committed before
    // closing, because closeEditor needs to know by then whether the cell changed.
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TSumGrid::ClearAllCells()
{
    CloseEditor();
    const bool filling = FFilling;
    FFilling = true;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 1; c < columnCount(); ++c)
            ItemAt(r, c)->setText(QString());
    FFilling = filling;
    // The guard silenced the single cells, so one signal stands for the whole clearing.
    emit CellsChanged();
}

void TSumGrid::DeleteCurrentRow()
{
    // Closed before the row is read and removed, so that the pending text is committed to its own
    // cell.
    CloseEditor();
    const int row = currentRow();
    const int col = qMax(1, currentColumn());
    if (row < 0 || row >= rowCount())
        return;
    selectRow(row);
    // Runs the event loop, so the selected row is painted before it disappears.
    TSumWait::Wait(200);
    {
        const bool filling = FFilling;
        FFilling = true;
        removeRow(row);
        FFilling = filling;
    }
    // Rows are added back before the numbering, and the current cell is set last, when the final
    // row count is known.
    EnsureTrailingEmptyRows();
    RenumberRows();
    clearSelection();
    setCurrentCell(qMin(row, rowCount() - 1), col);
    emit CellsChanged();
}

void TSumGrid::SweepRows()
{
    CloseEditor();
    // 20 ms a row, but rows are skipped so that the sweep takes about one second at most.
    const int rows = rowCount();
    // Rounded up to whole rows: 50 rows give a step of 1 and 50 ticks, while 120 rows give 3399 /
    // 1000 = 3 and 40 ticks of 20 ms, or 0.8 seconds.
    FSweepStep = qMax(1, (rows * 20 + 999) / 1000);
    FSweepRow = 0;
    FSweepTimer->start();
}

bool TSumGrid::EnterOpensEditor() const
{
    return !qobject_cast<const QDialog *>(window());
}

void TSumGrid::MoveToNextCell()
{
    int row = currentRow() < 0 ? 0 : currentRow();
    // Column 0 and "no current cell" both count as 0, so the increment below lands on column 1.
    // Past the last column the walk continues in column 1 of the next row, and rows are added when
    // that row does not exist yet.
    int col = currentColumn() < 1 ? 0 : currentColumn();
    ++col;
    if (col >= columnCount()) {
        col = 1;
        ++row;
    }
    if (row >= rowCount())
        EnsureRowsAfter(row);
    setCurrentCell(row, col);
}

bool TSumGrid::focusNextPrevChild(bool ANext)
{
    // Forward Tab is handled here and reported as done, which keeps the focus in the grid.
    // Backward moves and an open editor are left to the base class.
    if (ANext && tabKeyNavigation() && !IsEditing()) {
        MoveToNextCell();
        return true;
    }
    return QTableWidget::focusNextPrevChild(ANext);
}

void TSumGrid::keyPressEvent(QKeyEvent *AEvent)
{
    if (AEvent->key() == Qt::Key_Delete && !IsEditing()) {
        const bool filling = FFilling;
        FFilling = true;
        // Row numbers are skipped. The guard makes the whole deletion one CellsChanged, sent after
        // CellsDeleted, however many cells were selected.
        for (QTableWidgetItem *cell : selectedItems())
            if (cell->column() > 0 && !cell->text().isEmpty())
                cell->setText(QString());
        FFilling = filling;
        emit CellsDeleted(currentRow(), currentColumn());
        emit CellsChanged();
        return;
    }
    if (AEvent->key() == Qt::Key_Tab && AEvent->modifiers() == Qt::NoModifier) {
        MoveToNextCell();
        return;
    }
    if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) && !IsEditing()) {
        if (!EnterOpensEditor()) {
            // An ignored key travels on to the parent, so a dialog can use Enter for its default
            // button.
            AEvent->ignore();
            return;
        }
        if (currentIndex().isValid() && currentColumn() > 0)
            edit(currentIndex(), QAbstractItemView::EditKeyPressed, nullptr);
        return;
    }
    QTableWidget::keyPressEvent(AEvent);
}

bool TSumGrid::edit(const QModelIndex &AIndex, EditTrigger ATrigger, QEvent *AEvent)
{
    if (!AIndex.isValid() || AIndex.column() == 0)
        return QTableWidget::edit(AIndex, ATrigger, AEvent);
    const bool started = QTableWidget::edit(AIndex, ATrigger, AEvent);
    if (started) {
        // Recorded only after the editor has really opened; OnItemChanged compares changed cells
        // with this position.
        FEditRow = AIndex.row();
        FEditCol = AIndex.column();
        FEditedChanged = false;
        // Grown once the editor is in place: rows inserted while it opens would lose it.
        const int row = AIndex.row();
        QTimer::singleShot(0, this, [this, row] {
            if (IsEditing())
                EnsureRowsAfter(row);
        });
    }
    return started;
}

void TSumGrid::closeEditor(QWidget *AEditor, QAbstractItemDelegate::EndEditHint AHint)
{
    const bool tabbed = AHint == QAbstractItemDelegate::EditNextItem;
    // The delegate reports Tab as EditNextItem. It is passed on as NoHint, because the base class
    // would otherwise choose the next cell itself, and MoveToNextCell does that below.
    QTableWidget::closeEditor(AEditor, tabbed ? QAbstractItemDelegate::NoHint : AHint);
    const int row = FEditRow, col = FEditCol;
    const bool changed = FEditedChanged;
    // Reset before the signal is emitted, so a slot that starts a new edit does not have its state
    // wiped afterwards.
    FEditRow = FEditCol = -1;
    FEditedChanged = false;
    if (changed) {
        EnsureTrailingEmptyRows();
        emit CellLeftChanged(row, col);
    }
    if (tabbed) {
        // Goes back to the edited cell first, in case a slot of CellLeftChanged moved the current
        // cell, so that the step starts from there.
        if (row >= 0)
            setCurrentCell(row, col);
        MoveToNextCell();
    }
}

void TSumGrid::OnItemChanged(QTableWidgetItem *AItem)
{
    if (FFilling || !AItem || AItem->column() == 0)
        return;
    if (AItem->row() == FEditRow && AItem->column() == FEditCol)
        FEditedChanged = true;
    emit CellsChanged();
}
