#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One cell of an export: the text as the grid shows it and, for numeric columns, the number
// itself (spreadsheet formats keep numbers as numbers). A date keeps its text for the writers
// that only know texts, and its day number (days since 1899-12-30, the time of day as the
// fraction) in Number for the writers that store dates.
struct TExportCell
{
    QString Text;
    bool IsNumber = false;
    double Number = 0;
    bool IsDate = false;

    static TExportCell FromText(const QString &AText) { return { AText, false, 0, false }; }
    static TExportCell FromNumber(double AValue, const QString &AText) { return { AText, true, AValue, false }; }
    static TExportCell FromDate(double ADayNumber, const QString &AText) { return { AText, false, ADayNumber, true }; }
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
    // The column's display format as the fields read it ("#,##0.00", "yyyy-mm-dd"); empty for
    // the plain form. Spreadsheet writers give their number and date cells this format.
    virtual QString DisplayFormat(int ACol) const
    {
        (void)ACol;
        return {};
    }
    virtual int RowCount() const = 0;
    virtual TExportCell Cell(int ARow, int ACol) const = 0;
    virtual bool HasFooter() const { return false; }
    virtual TExportCell FooterCell(int ACol) const
    {
        (void)ACol;
        return {};
    }
    // The display format of a number in the footer row, as DisplayFormat.
    virtual QString FooterDisplayFormat(int ACol) const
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
    QStringList DisplayFormats;
    QStringList FooterDisplayFormats;

    int ColumnCount() const override { return int(Captions.size()); }
    QString Caption(int ACol) const override { return Captions.value(ACol); }
    int ColumnWidth(int ACol) const override { return ACol < Widths.size() ? Widths.at(ACol) : 100; }
    bool IsRightAligned(int ACol) const override { return RightAligned.value(ACol, false); }
    int RowCount() const override { return int(Rows.size()); }
    TExportCell Cell(int ARow, int ACol) const override { return Rows.at(ARow).value(ACol); }
    bool HasFooter() const override { return !Footer.isEmpty(); }
    TExportCell FooterCell(int ACol) const override { return Footer.value(ACol); }
    QString DisplayFormat(int ACol) const override { return DisplayFormats.value(ACol); }
    QString FooterDisplayFormat(int ACol) const override { return FooterDisplayFormats.value(ACol); }
};
