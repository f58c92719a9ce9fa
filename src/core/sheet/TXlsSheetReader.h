#pragma once

#include "core/sheet/TSheetCell.h"

#include <QStringList>

// The binary workbook of older spreadsheet programs (.xls), read through libfreexl.
class TXlsSheetReader
{
public:
    static bool SheetNames(const QString &APath, QStringList &ANames, QString &AError);
    static bool ReadSheet(
        const QString &APath, int ASheetIndex, TSheetTable &ATable, QString &AError, const TSheetLimits &ALimits);
};
