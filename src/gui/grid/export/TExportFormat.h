#pragma once

#include <QString>

// The export formats in the order of the save dialog's filter (filter index 1 to 6).
enum class TExportFormat { efXls = 1, efTxt = 2, efCsv = 3, efHtm = 4, efRtf = 5, efXlsx = 6 };

class TExportFormatUtils
{
public:
    // efXls for an index outside 1..6.
    static TExportFormat FromFilterIndex(int AFilterIndex);
    // "xls", "txt", "csv", "htm", "rtf", "xlsx".
    static QString Extension(TExportFormat AFormat);
};
