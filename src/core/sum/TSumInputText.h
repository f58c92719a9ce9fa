#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The cells of a sum grid: the grid's row count (header row included) and the data rows
// from row 1, each with its cells in the order of the grid's column keys.
struct TSumGridCells
{
    qint32 RowCount = 0;
    QList<QStringList> Rows;

    // The cell of data row ARow (from 1) and column AColumn (from 0); empty when missing.
    QString Cell(int ARow, int AColumn) const;
};

// The stored forms and the one-line descriptions of the three kinds of input.
//  - number lines: the memo text as typed;
//  - grids: "RowCount=<rows>" then "<r>@<key>=<text>" for each non-empty cell of data row r
//    (from 1), one entry a line: RowCount=12, 1@Name=房租, 1@Value=1500.
class TSumInputText
{
public:
    // The column keys of the name/value grid ("Name", "Value") and the goods grid
    // ("GoodsName", "Qty", "Price", "Money").
    static const QStringList &NameValueKeys();
    static const QStringList &GoodsKeys();

    static QString GridToText(const TSumGridCells &ACells, const QStringList &AKeys);
    // Entries of other keys and lines of other forms are passed over; data rows go up to the
    // row count's last or the highest row named, whichever is more. Empty text: no rows.
    static TSumGridCells TextToGrid(const QString &AText, const QStringList &AKeys);

    // Number lines: the lines with every "?" removed, trimmed, empty ones dropped, joined by
    // "，".
    static QString Desc_NumberLines(const QString &AText);
    // Names and values: name and value written together for each row with either, joined by
    // "，", at most 200 characters.
    static QString Desc_NameValues(const TSumGridCells &ACells);
    // Goods: "name*quantity" for each row with a name or a quantity (either alone when the
    // other is empty), joined by "，", at most 200 characters.
    static QString Desc_Goods(const TSumGridCells &ACells);

    static constexpr int MaxGridDescLength = 200;
};
