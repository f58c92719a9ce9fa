#pragma once

#include "core/sheet/TSheetCell.h"

#include <QStringList>

// The Office Open XML workbook (.xlsx), read through QuaZip and QXmlStreamReader: shared and
// inline strings, numbers, truth values and days (numbers in a cell whose number format is a
// date format, counted from 1900 or, with the workbook's 1904 flag, from 1904).
// The archive is read within limits (bytes in all, bytes for each byte of the file), and a
// part with a document type declaration is refused, so a hostile file cannot exhaust memory
// or pull in entities.
class TXlsxSheetReader
{
public:
    static bool SheetNames(const QString &APath, QStringList &ANames, QString &AError);
    static bool ReadSheet(
        const QString &APath, int ASheetIndex, TSheetTable &ATable, QString &AError, const TSheetLimits &ALimits);

    // The day of a date serial: from 1899-12-30 (the 1900 system, whose day 60 is the
    // non-existent 29 February 1900) or from 1904-01-01; the time of day is dropped.
    static QDate DayOfSerial(double ASerial, bool A1904);
    // Whether a number format (its built-in id, or its code when it has one) shows a date or time.
    static bool IsDateFormat(int AFormatID, const QString &ACode);
    // "B12" -> column 1, row 11 (both from 0); false when the text is no cell reference.
    static bool ParseCellRef(QStringView ARef, int &AColumn, int &ARow);
};
