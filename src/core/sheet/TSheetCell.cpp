/*
 * Builds cells whose Text matches their typed value, and gives a table its growing storage. A
 * reader can ask CellsWith whether a placement fits its limits and then call SetCell, which widens
 * the table; Cell reads a position without changing anything.
 */
#include "core/sheet/TSheetCell.h"

TSheetCell TSheetCell::FromText(const QString &AText)
{
    TSheetCell cell;
    cell.Kind = AText.isEmpty() ? ckEmpty : ckText;
    cell.Text = AText;
    return cell;
}

TSheetCell TSheetCell::FromNumber(double AValue)
{
    TSheetCell cell;
    cell.Kind = ckNumber;
    cell.Number = AValue;
    // Fifteen digits hide binary rounding: the sum 0.1 + 0.2 shows as 0.3, not
    // 0.30000000000000004.
    cell.Text = QString::number(AValue, 'g', 15);
    return cell;
}

TSheetCell TSheetCell::FromBool(bool AValue)
{
    TSheetCell cell;
    cell.Kind = ckBool;
    cell.Number = AValue ? 1 : 0;
    cell.Text = AValue ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return cell;
}

TSheetCell TSheetCell::FromDate(const QDate &ADate)
{
    TSheetCell cell;
    cell.Kind = ckDate;
    cell.Date = ADate;
    cell.Text = ADate.toString(QStringLiteral("yyyy-MM-dd"));
    return cell;
}

const TSheetCell &TSheetTable::Cell(int ARow, int AColumn) const
{
    // One shared empty cell, so that a reference can be returned for a position outside the table
    // too.
    static const TSheetCell empty;
    if (ARow < 0 || ARow >= Rows.size() || AColumn < 0 || AColumn >= Rows.at(ARow).size())
        return empty;
    return Rows.at(ARow).at(AColumn);
}

void TSheetTable::SetCell(int ARow, int AColumn, const TSheetCell &ACell)
{
    if (ARow >= Rows.size()) {
        // Doubling the capacity keeps a sheet filled row by row from moving all its rows at each
        // new one.
        if (ARow >= Rows.capacity())
            Rows.reserve(qMax<qsizetype>(ARow + 1, Rows.capacity() * 2));
        Rows.resize(ARow + 1);
    }
    TSheetRow &row = Rows[ARow];
    if (AColumn >= row.size()) {
        // Placing column index 4 in a row of 2 cells adds 3: the two empty cells between and the
        // new one.
        CellCount += AColumn + 1 - row.size();
        if (row.isEmpty())
            row.reserve(qMax(ColumnCount, AColumn + 1));
        row.resize(AColumn + 1);
    }
    row[AColumn] = ACell;
    ColumnCount = qMax(ColumnCount, AColumn + 1);
}

qint64 TSheetTable::CellsWith(int ARow, int AColumn) const
{
    const qsizetype have = ARow < Rows.size() ? Rows.at(ARow).size() : 0;
    return CellCount + qMax<qint64>(0, AColumn + 1 - have);
}
