#pragma once

#include <QString>

class QIODevice;
class TExportSource;

// An Excel 97-2003 workbook (BIFF8 in a compound file): captions in bold on the first row,
// then the rows, then the footer in bold. Numbers are number cells, texts go through the
// shared string table as UTF-16. A sheet holds at most 65536 rows, so longer exports continue
// on further sheets, each starting with the captions.
class TExportXls
{
public:
    static bool Write(const TExportSource &ASource, QIODevice *AOut, const QString &ASheetName);
    // Data rows on one sheet (the captions take the first row of every sheet).
    static constexpr int RowsPerSheet = 65534;
};
