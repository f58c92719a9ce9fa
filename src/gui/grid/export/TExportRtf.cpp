/*
 * Writes the export source as an RTF table, gathered in a byte buffer that goes to the device in
 * chunks of about a megabyte. The row definition is built once from the column widths and repeated
 * before the captions, each row and the footer, and each of these then writes one cell per column
 * to match it.
 */
#include "gui/grid/export/TExportRtf.h"

#include "gui/grid/export/TExportSource.h"

#include <QIODevice>

namespace {
constexpr qsizetype FlushAt = 1 << 20;
constexpr int TwipsPerPixel = 15;

void appendEscaped(QByteArray &AOut, const QString &AText)
{
    for (QChar c : AText) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            AOut += '\\';
            AOut += char(u);
        } else if (u == '\n') {
            AOut += "\\line ";
        } else if (u == '\t') {
            AOut += "\\tab ";
        } else if (u < 0x20) {
            // other control characters have no meaning in a table cell
        } else if (u < 0x80) {
            AOut += char(u);
        } else {
            // The number is signed 16-bit, so U+FF0C (65292) is written as -244; a character
            // outside the basic plane comes as two escapes, one per surrogate. The question mark
            // is the one fallback character that uc1 in the header announces.
            AOut += "\\u";
            AOut += QByteArray::number(qint16(u));
            AOut += '?';
        }
    }
}
} // namespace

bool TExportRtf::Write(const TExportSource &ASource, QIODevice *AOut)
{
    const int cols = ASource.ColumnCount();
    QByteArray rowDef = "\\trowd\\trgaph60\\trleft0";
    int right = 0;
    // \cellx takes the right edge of a cell, not its width, so the widths add up: columns of 100
    // and 50 pixels give 1500 and 2250. Widths under 8 pixels count as 8.
    for (int c = 0; c < cols; ++c) {
        right += std::max(ASource.ColumnWidth(c), 8) * TwipsPerPixel;
        rowDef += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                  "\\clbrdrr\\brdrs\\brdrw10\\cellx";
        rowDef += QByteArray::number(right);
    }
    rowDef += "\r\n\\pard\\intbl ";

    QByteArray out;
    out.reserve(FlushAt + 4096);
    auto flush = [&]() {
        const bool ok = AOut->write(out) == out.size();
        out.clear();
        return ok;
    };
    auto align = [&](int c) { return ASource.IsRightAligned(c) ? "\\qr " : "\\ql "; };

    out += "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\r\n"
           "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\r\n"
           "\\viewkind1\\pard\\plain\\f0\\fs18\r\n";
    out += rowDef;
    out += "\\b ";
    for (int c = 0; c < cols; ++c) {
        out += "\\qc ";
        appendEscaped(out, ASource.Caption(c));
        out += "\\cell ";
    }
    // \pard in the next row definition resets only paragraph settings, so bold must be turned off
    // here.
    out += "\\b0\\row\r\n";
    const int rows = ASource.RowCount();
    for (int r = 0; r < rows; ++r) {
        out += rowDef;
        for (int c = 0; c < cols; ++c) {
            out += align(c);
            appendEscaped(out, ASource.Cell(r, c).Text);
            out += "\\cell ";
        }
        out += "\\row\r\n";
        if (out.size() >= FlushAt && !flush())
            return false;
    }
    if (ASource.HasFooter()) {
        out += rowDef;
        out += "\\b ";
        for (int c = 0; c < cols; ++c) {
            out += align(c);
            appendEscaped(out, ASource.FooterCell(c).Text);
            out += "\\cell ";
        }
        out += "\\b0\\row\r\n";
    }
    out += "\\pard\\par\r\n}\r\n";
    return flush();
}
