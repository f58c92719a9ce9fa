#pragma once

#include <QDate>
#include <QList>
#include <QString>

// One cell of a sheet as the file holds it: a text, a number, a truth value or a day.
// Text always holds what a reader of the sheet would see (numbers in their shortest form,
// days as yyyy-MM-dd, truth values as TRUE/FALSE).
struct TSheetCell
{
    enum TKind { ckEmpty, ckText, ckNumber, ckBool, ckDate };
    TKind Kind = ckEmpty;
    QString Text;
    double Number = 0;
    QDate Date;

    bool IsEmpty() const { return Kind == ckEmpty || (Kind == ckText && Text.trimmed().isEmpty()); }
    static TSheetCell FromText(const QString &AText);
    static TSheetCell FromNumber(double AValue);
    static TSheetCell FromBool(bool AValue);
    static TSheetCell FromDate(const QDate &ADate);
};

using TSheetRow = QList<TSheetCell>;

// The cells of one sheet, row by row from the first row of the sheet; rows may be shorter
// than ColumnCount (missing cells are empty).
struct TSheetTable
{
    QList<TSheetRow> Rows;
    int ColumnCount = 0;

    const TSheetCell &Cell(int ARow, int AColumn) const;
    // Places a cell, growing the rows as needed (the reader checked the limits before).
    void SetCell(int ARow, int AColumn, const TSheetCell &ACell);
    // The cells SetCell would hold with one at (ARow, AColumn) placed.
    qint64 CellsWith(int ARow, int AColumn) const;
    qint64 CellCount = 0;
};

// What a sheet may hold at the most, so that a damaged or hostile file cannot exhaust memory.
struct TSheetLimits
{
    int MaxRows = 200000;
    int MaxColumns = 200;
    // Cells in all, empty ones within the rows included (what the table takes in memory).
    qint64 MaxCells = 4000000;
    // Characters of one cell (what the spreadsheet programs allow).
    int MaxCellChars = 32767;
    // Bytes of the file itself.
    qint64 MaxFileBytes = 256LL * 1024 * 1024;
};
