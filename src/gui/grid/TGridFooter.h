#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class TDBGrid;

enum class TFooterValueType { fvtNon, fvtSum, fvtCount, fvtStaticText };

struct TFooterColumn
{
    QString FieldName;
    TFooterValueType ValueType = TFooterValueType::fvtNon;
    QString DisplayFormat; // for sums: "#,##0.00" and the like; for static text: the text
    QString Text; // what the footer shows now
    double Value = 0; // the sum or count behind Text
    bool HasValue = false;
};

// The footer row under the rows of a grid: one cell under each column, lined up with the
// columns as they are moved, sized and scrolled, "合计" under the first column shown (unless
// that column has a value of its own), in the info-tip colour whatever the window around it.
// It only shows texts; the sums are made by whoever owns the rows (TDBGridHelper::RecalcFooters).
class TGridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit TGridFooter(TDBGrid *AGrid);

    int RowCount() const { return FRowCount; }
    void SetRowCount(int ACount);
    int RowHeight() const { return 20; }

    // Adds the column or changes its definition.
    TFooterColumn &SetColumn(
        const QString &AFieldName, TFooterValueType AType, const QString &ADisplayFormat = QString());
    TFooterColumn *Find(const QString &AFieldName);
    const TFooterColumn *Find(const QString &AFieldName) const;
    QList<TFooterColumn> &Columns() { return FColumns; }
    const QList<TFooterColumn> &Columns() const { return FColumns; }
    // The text under a column, empty when it has none.
    QString TextOf(const QString &AFieldName) const;
    // What the cell under a column (a logical index of the grid) shows: its text, or the
    // caption under the first column shown.
    QString CellText(int ALogicalColumn) const;
    static QString TotalCaption() { return QStringLiteral("合计"); }
    bool HasValues() const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    TDBGrid *FGrid;
    int FRowCount = 0;
    QList<TFooterColumn> FColumns;
};
