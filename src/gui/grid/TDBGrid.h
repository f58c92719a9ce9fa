#pragma once

#include <QList>
#include <QTableView>

class TGridFooter;

// The read-only data grid of every list: whole rows selected, the selection always shown,
// rows and titles 18 pixels high, columns the user can move and size, a sort mark on the
// title clicked, cut text ending in an ellipsis, no word wrap, an indicator column with the
// record numbers and an optional footer row under the rows.
//
// A column shows the field named by its model's FieldNameRole; columns are addressed by
// their logical index (the model's column), their place on screen is the header's visual order.
class TDBGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int DefaultRowHeight = 18;

    explicit TDBGrid(QWidget *AParent = nullptr);

    void setModel(QAbstractItemModel *AModel) override;

    int ColumnCount() const;
    QString ColumnFieldName(int ALogical) const;
    // First column whose field name equals AFieldName, both trimmed, case-insensitive; -1.
    int FindColumn_ByFieldName(const QString &AFieldName) const;
    // Logical indexes in the order shown, hidden columns included.
    QList<int> ColumnsInDisplayOrder() const;
    bool IsColumnVisible(int ALogical) const { return !isColumnHidden(ALogical); }
    void SetColumnVisible(int ALogical, bool AVisible) { setColumnHidden(ALogical, !AVisible); }
    // Moves a column to a place in the display order.
    void MoveColumnToPosition(int ALogical, int APosition);

    TGridFooter *Footer() const { return FFooter; }
    int FooterRowCount() const;
    void SetFooterRowCount(int ACount);

    bool IndicatorVisible() const;
    void SetIndicatorVisible(bool AVisible);
    // The indicator shows record numbers (else it is an empty marker column).
    bool RecNoVisible() const { return FRecNoVisible; }
    void SetRecNoVisible(bool AVisible);

    // The row that is current, -1 without rows.
    int CurrentRow() const;

signals:
    // A left click on a cell (after the current row moved there).
    void CellClicked(const QModelIndex &AIndex);
    void TitleClicked(int ALogical);
    // A double click anywhere on the rows area (also where there is no row).
    void GridDblClick();

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

public:
    void scrollTo(const QModelIndex &AIndex, ScrollHint AHint = EnsureVisible) override;
    int FooterHeight() const;

private:
    void PlaceFooter();
    bool FitScrollRangeToFooter(); // false without a footer
    void KeepLastRowsAboveFooter();

    TGridFooter *FFooter;
    bool FRecNoVisible = true;
};
