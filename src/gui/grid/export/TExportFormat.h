#pragma once

#include <QString>

// The export formats in the order of the save dialog's filter (filter index 1 to 5).
enum class TExportFormat { efXls = 1, efTxt = 2, efCsv = 3, efHtm = 4, efRtf = 5 };

class TExportFormatUtils
{
public:
    // efXls for an index outside 1..5.
    static TExportFormat FromFilterIndex(int AFilterIndex);
    // "xls", "txt", "csv", "htm", "rtf".
    static QString Extension(TExportFormat AFormat);
};
