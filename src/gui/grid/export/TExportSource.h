#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One cell of an export: the text as the grid shows it and, for numeric columns, the number
// itself (spreadsheet formats keep numbers as numbers).
struct TExportCell
{
    QString Text;
    bool IsNumber = false;
    double Number = 0;

    static TExportCell FromText(const QString &AText) { return { AText, false, 0 }; }
    static TExportCell FromNumber(double AValue, const QString &AText) { return { AText, true, AValue }; }
};

// What every export writer reads: column captions and widths, the rows in the order shown and
// an optional footer row (the sums under the grid).
class TExportSource
{
public:
    virtual ~TExportSource() = default;

    virtual int ColumnCount() const = 0;
    virtual QString Caption(int ACol) const = 0;
    // Pixels at the grid's font.
    virtual int ColumnWidth(int ACol) const
    {
        (void)ACol;
        return 100;
    }
    virtual bool IsRightAligned(int ACol) const
    {
        (void)ACol;
        return false;
    }
    virtual int RowCount() const = 0;
    virtual TExportCell Cell(int ARow, int ACol) const = 0;
    virtual bool HasFooter() const { return false; }
    virtual TExportCell FooterCell(int ACol) const
    {
        (void)ACol;
        return {};
    }
};

// A plain table of cells, for small exports and for tests.
class TExportTable : public TExportSource
{
public:
    QStringList Captions;
    QList<int> Widths;
    QList<bool> RightAligned;
    QList<QList<TExportCell>> Rows;
    QList<TExportCell> Footer; // empty: no footer row

    int ColumnCount() const override { return int(Captions.size()); }
    QString Caption(int ACol) const override { return Captions.value(ACol); }
    int ColumnWidth(int ACol) const override { return ACol < Widths.size() ? Widths.at(ACol) : 100; }
    bool IsRightAligned(int ACol) const override { return RightAligned.value(ACol, false); }
    int RowCount() const override { return int(Rows.size()); }
    TExportCell Cell(int ARow, int ACol) const override { return Rows.at(ARow).value(ACol); }
    bool HasFooter() const override { return !Footer.isEmpty(); }
    TExportCell FooterCell(int ACol) const override { return Footer.value(ACol); }
};
