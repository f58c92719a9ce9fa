#pragma once

#include "core/sheet/TSheetCell.h"

#include <QByteArray>

// Comma-, semicolon- or tab-separated text with quoted fields. The encoding is UTF-8 (with or
// without a byte-order mark), UTF-16 with its mark, or else GB18030 (what spreadsheet
// programs on Chinese systems write).
class TCsvSheetReader
{
public:
    static bool Read(const QByteArray &AData, TSheetTable &ATable, QString &AError, const TSheetLimits &ALimits);
    // The text of the bytes in the detected encoding; false when the bytes fit none.
    static bool Decode(const QByteArray &AData, QString &AText, QString *AEncodingName = nullptr);
};
