#pragma once

#include <QTableWidget>

class QTimer;

// The string grid of the sum frames: column 0 holds the row numbers (read-only, drawn like a
// fixed column), the other columns are typed into. The grid keeps exactly two empty rows
// after the last row that holds anything, Tab walks the cells row by row, Enter opens and
// closes the cell editor (only inside the main window), and Delete empties the selected cells.
class TSumGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TSumGrid(QWidget *AParent = nullptr);

    // Data rows are numbered from 1 (the header row is row 0 of the stored forms).
    int DataRowCount() const { return rowCount(); }
    QString CellText(int ARow, int ACol) const;
    void SetCellText(int ARow, int ACol, const QString &AText);
    bool IsRowEmpty(int ARow) const;
    bool IsAllEmpty() const;
    // The last row that holds anything, -1 when none.
    int LastFilledRow() const;

    // Grows (never shrinks) so that exactly two empty rows follow the last filled row.
    void EnsureTrailingEmptyRows();
    // Grows so that at least two rows follow ARow.
    void EnsureRowsAfter(int ARow);
    void SetDataRowCount(int ACount);
    void RenumberRows();
    void SetCellInvalid(int ARow, int ACol, bool AInvalid);
    void SetColumnAlignment(int ACol, Qt::Alignment AAlign);

    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // Commits an open cell editor.
    void CloseEditor();
    void ClearAllCells();
    // Deletes the current row (the whole row shown selected for 200 ms first), restores the
    // two trailing empty rows and reselects the same row index when it still exists.
    void DeleteCurrentRow();
    // Sweeps the selection over the rows as a visual cue; at most about one second in all.
    void SweepRows();

    // Whether Enter opens and closes the editor (inside the main window; a dialog keeps Enter).
    bool EnterOpensEditor() const;

signals:
    // A cell's text was changed by the user or by a command (not while the frame fills it).
    void CellsChanged();
    // Delete emptied the selected cells; ACol is the current cell's column.
    void CellsDeleted(int ARow, int ACol);
    // A changed cell was left (its editor closed on a change).
    void CellLeftChanged(int ARow, int ACol);

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    bool edit(const QModelIndex &AIndex, EditTrigger ATrigger, QEvent *AEvent) override;
    void closeEditor(QWidget *AEditor, QAbstractItemDelegate::EndEditHint AHint) override;
    bool focusNextPrevChild(bool ANext) override;

private:
    void MoveToNextCell();
    QTableWidgetItem *ItemAt(int ARow, int ACol);
    void OnItemChanged(QTableWidgetItem *AItem);

    bool FFilling = false;
    bool FEditedChanged = false;
    int FEditRow = -1;
    int FEditCol = -1;
    QTimer *FSweepTimer = nullptr;
    int FSweepRow = 0;
    int FSweepStep = 1;
    QList<Qt::Alignment> FAlignments;
};
