#pragma once

#include "core/sheet/TSheetCell.h"

#include <QStringList>

// Reads the sheets of a spreadsheet file: csv (UTF-8 or GB18030), xls and xlsx, told apart
// by their first bytes. Every failure gives false and a message for the user in AError.
class TSheetReader
{
public:
    // The names of the file's sheets (a csv file has one, named after the file).
    static bool SheetNames(
        const QString &APath, QStringList &ANames, QString &AError, const TSheetLimits &ALimits = TSheetLimits());
    static bool ReadSheet(const QString &APath, int ASheetIndex, TSheetTable &ATable, QString &AError,
        const TSheetLimits &ALimits = TSheetLimits());

    enum TFileKind { fkUnknown, fkCsv, fkXls, fkXlsx };
    static TFileKind KindOfFile(const QString &APath);
    // The file filter of the open-file dialog.
    static QString FileFilter();
};
