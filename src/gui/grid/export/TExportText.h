#pragma once

class QIODevice;
class TExportSource;

// UTF-8 text with a byte-order mark (so spreadsheet programs read Chinese), lines ended by
// CR LF: captions, rows, footer.
class TExportText
{
public:
    // Comma-separated; a field holding a comma, quote, line break or edge spaces is quoted,
    // quotes doubled.
    static bool WriteCsv(const TExportSource &ASource, QIODevice *AOut);
    // Tab-separated; tabs and line breaks inside a cell become spaces.
    static bool WriteTxt(const TExportSource &ASource, QIODevice *AOut);
};
