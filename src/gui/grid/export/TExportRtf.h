#pragma once

class QIODevice;
class TExportSource;

// A rich-text document with one table (captions in bold, rows, footer in bold); every
// character beyond ASCII is written as a \uN? escape, so the text survives any code page.
class TExportRtf
{
public:
    static bool Write(const TExportSource &ASource, QIODevice *AOut);
};
