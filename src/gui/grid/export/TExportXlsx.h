#pragma once

#include <QString>

class QIODevice;
class TExportSource;

// An Excel 2007 workbook (Office Open XML, .xlsx) written with libxlsxwriter: captions in bold
// on the first row, which stays in view while scrolling, then the rows, then the footer in
// bold. Numbers are number cells and dates date cells, both in the column's display format;
// texts stay texts. Column widths follow the grid's. Longer exports than a sheet holds
// continue on further sheets, each starting with the captions.
class TExportXlsx
{
public:
    // The workbook is put together in a temporary folder, then copied to AOut. AErrorText
    // (when given) tells why building it failed; a failed write to AOut leaves AOut's error.
    static bool Write(const TExportSource &ASource, QIODevice *AOut, const QString &ASheetName,
        QString *AErrorText = nullptr, int ARowsPerSheet = RowsPerSheet);
    // Data rows on one sheet (the captions take the first row of every sheet).
    static constexpr int RowsPerSheet = 1048574;
    // A display format of the fields as a spreadsheet number format: "#,##0.00" stays,
    // "yyyy-mm-dd hh:nn" becomes "yyyy-mm-dd hh:mm", text around the digits is quoted.
    static QString SpreadsheetFormat(const QString &ADisplayFormat, bool ADate);
};
