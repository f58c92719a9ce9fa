/*
 * Writes the export source as delimited text, with one routine for both formats that takes the
 * separator and the function that appends a field. The byte-order mark goes straight to the device
 * first; then captions, rows and footer collect in a buffer that is converted to UTF-8 and written
 * in chunks.
 */
#include "gui/grid/export/TExportText.h"

#include "gui/grid/export/TExportSource.h"

#include <QIODevice>

namespace {
constexpr qsizetype FlushAt = 1 << 20;

// An empty field stays unquoted, and a field like a"b comes out as "a""b".
void appendCsvField(QString &AOut, const QString &AText)
{
    bool quote = !AText.isEmpty() && (AText.front() == QLatin1Char(' ') || AText.back() == QLatin1Char(' '));
    if (!quote)
        for (QChar c : AText)
            if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                quote = true;
                break;
            }
    if (!quote) {
        AOut += AText;
        return;
    }
    AOut += QLatin1Char('"');
    for (QChar c : AText) {
        if (c == QLatin1Char('"'))
            AOut += QLatin1Char('"');
        AOut += c;
    }
    AOut += QLatin1Char('"');
}

// Works character by character, so a CR LF pair becomes two spaces. There is no quoting; a quote
// mark passes through unchanged.
void appendTxtField(QString &AOut, const QString &AText)
{
    for (QChar c : AText)
        AOut += (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) ? QLatin1Char(' ') : c;
}

template <typename AppendField>
bool writeDelimited(const TExportSource &ASource, QIODevice *AOut, QChar ASeparator, AppendField append)
{
    if (AOut->write("\xEF\xBB\xBF", 3) != 3)
        return false;
    const int cols = ASource.ColumnCount();
    QString chunk;
    chunk.reserve(FlushAt + 4096);
    auto flush = [&]() {
        const QByteArray bytes = chunk.toUtf8();
        chunk.clear();
        return AOut->write(bytes) == bytes.size();
    };
    // The line end is added before the size test, so chunks break only between lines; below the
    // limit it returns true without writing.
    auto endLine = [&]() {
        chunk += QLatin1String("\r\n");
        return chunk.size() < FlushAt || flush();
    };
    for (int c = 0; c < cols; ++c) {
        if (c)
            chunk += ASeparator;
        append(chunk, ASource.Caption(c));
    }
    if (!endLine())
        return false;
    const int rows = ASource.RowCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c)
                chunk += ASeparator;
            append(chunk, ASource.Cell(r, c).Text);
        }
        if (!endLine())
            return false;
    }
    if (ASource.HasFooter()) {
        for (int c = 0; c < cols; ++c) {
            if (c)
                chunk += ASeparator;
            append(chunk, ASource.FooterCell(c).Text);
        }
        // No size test here, as the closing flush sends whatever is left.
        chunk += QLatin1String("\r\n");
    }
    return flush();
}
} // namespace

bool TExportText::WriteCsv(const TExportSource &ASource, QIODevice *AOut)
{
    return writeDelimited(ASource, AOut, QLatin1Char(','), appendCsvField);
}

bool TExportText::WriteTxt(const TExportSource &ASource, QIODevice *AOut)
{
    return writeDelimited(ASource, AOut, QLatin1Char('\t'), appendTxtField);
}
