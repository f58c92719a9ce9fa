#pragma once

#include <QString>
#include <QStringList>

// Spreadsheet files for tests, written at test time by the real programs: python3 with
// openpyxl (and its zipfile module for hand-made parts) and LibreOffice Calc.
namespace SheetTestFiles {

// Runs a Python script with the arguments; false (with a warning) when it fails.
bool RunPython(const QString &AScript, const QStringList &AArgs = QStringList());
// LibreOffice converts ASource to AFilter ("xls", "xlsx", "csv:...") into AOutDir, with a
// profile folder of its own; the path of the file made, empty when it failed.
QString ConvertWithCalc(const QString &ASource, const QString &AFilter, const QString &AOutDir, const QString &ASuffix);

// The sheet of gifts every format is made from: its header, then rows the import takes,
// refuses or finds in the book (see the tests).
// Writes "gifts.xlsx" (openpyxl, two sheets "礼金" and "备用"), "gifts_1904.xlsx" (the
// same dates in the 1904 system), "gifts_utf8.csv" and "gifts_gb18030.csv" into ADir.
bool WriteGiftFiles(const QString &ADir);

// A workbook of ARowCount generated gift rows (for speed figures).
bool WriteLargeGiftXlsx(const QString &APath, int ARowCount);

// A hand-made xlsx of one sheet whose sheet part is ASheetXml (the other parts minimal);
// ASharedStringsXml is left out when empty.
bool WriteRawXlsx(
    const QString &APath, const QByteArray &ASheetXml, const QByteArray &ASharedStringsXml = QByteArray());

} // namespace SheetTestFiles
