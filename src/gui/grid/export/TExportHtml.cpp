/*
 * Writes the export source as an HTML page, building the markup in a string and sending it to the
 * device as UTF-8 in chunks of about a million characters. Captions, rows and footer follow in one
 * pass over the source, and its texts are escaped before they join the markup. A failed write ends
 * the export with false, and chunks written earlier stay in the device.
 */
#include "gui/grid/export/TExportHtml.h"

#include "gui/grid/export/TExportSource.h"

#include <QIODevice>

namespace {
constexpr qsizetype FlushAt = 1 << 20;

// CR is dropped and LF becomes a break, so a CR LF pair gives one line break, while a lone CR
// vanishes.
void appendEscaped(QString &AOut, const QString &AText)
{
    for (QChar c : AText) {
        switch (c.unicode()) {
        case '&':
            AOut += QLatin1String("&amp;");
            break;
        case '<':
            AOut += QLatin1String("&lt;");
            break;
        case '>':
            AOut += QLatin1String("&gt;");
            break;
        case '"':
            AOut += QLatin1String("&quot;");
            break;
        case '\r':
            break;
        case '\n':
            AOut += QLatin1String("<br>");
            break;
        default:
            AOut += c;
        }
    }
}
} // namespace

bool TExportHtml::Write(const TExportSource &ASource, QIODevice *AOut, const QString &ATitle)
{
    const int cols = ASource.ColumnCount();
    QString out;
    out.reserve(FlushAt + 4096);
    // A short write counts as failure too. The buffer is emptied either way, so no text is sent
    // twice.
    auto flush = [&]() {
        const QByteArray bytes = out.toUtf8();
        out.clear();
        return AOut->write(bytes) == bytes.size();
    };
    // Body and footer cells share this choice, so a column's sum lines up with its numbers; n is
    // the class that the style sheet aligns right.
    auto cellTag
        = [&](int c) { return ASource.IsRightAligned(c) ? QLatin1String("<td class=\"n\">") : QLatin1String("<td>"); };

    out += QLatin1String("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>");
    appendEscaped(out, ATitle);
    out += QStringLiteral("</title>\r\n<style>\r\n"
                          "table{border-collapse:collapse}\r\n"
                          "th,td{border:1px solid #a0a0a0;padding:2px 6px;font:9pt SimSun,\"宋体\",sans-serif;"
                          "white-space:nowrap}\r\n"
                          "th{background:#f0f0f0}\r\n"
                          "td.n{text-align:right}\r\n"
                          "tfoot td{font-weight:bold;background:#ffffe1}\r\n"
                          "</style>\r\n</head>\r\n<body>\r\n<table>\r\n<thead>\r\n<tr>");
    for (int c = 0; c < cols; ++c) {
        out += QLatin1String("<th style=\"width:");
        out += QString::number(ASource.ColumnWidth(c));
        out += QLatin1String("px\">");
        appendEscaped(out, ASource.Caption(c));
        out += QLatin1String("</th>");
    }
    out += QLatin1String("</tr>\r\n</thead>\r\n<tbody>\r\n");
    const int rows = ASource.RowCount();
    for (int r = 0; r < rows; ++r) {
        out += QLatin1String("<tr>");
        for (int c = 0; c < cols; ++c) {
            out += cellTag(c);
            appendEscaped(out, ASource.Cell(r, c).Text);
            out += QLatin1String("</td>");
        }
        out += QLatin1String("</tr>\r\n");
        // Tested once per row, so a chunk may pass the limit by up to a row.
        if (out.size() >= FlushAt && !flush())
            return false;
    }
    out += QLatin1String("</tbody>\r\n");
    if (ASource.HasFooter()) {
        out += QLatin1String("<tfoot>\r\n<tr>");
        for (int c = 0; c < cols; ++c) {
            out += cellTag(c);
            appendEscaped(out, ASource.FooterCell(c).Text);
            out += QLatin1String("</td>");
        }
        out += QLatin1String("</tr>\r\n</tfoot>\r\n");
    }
    out += QLatin1String("</table>\r\n</body>\r\n</html>\r\n");
    return flush();
}
