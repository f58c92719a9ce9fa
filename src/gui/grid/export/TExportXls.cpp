/*
 * Writes a grid as a binary Excel (BIFF8) workbook, built in memory and then put into a compound
 * file. The rows are split over sheets, and each sheet becomes its own block of records while its
 * texts are gathered in one table shared by all sheets. Only then is the workbook's leading part
 * written, as it holds that finished table and the start position of each sheet. It comes first in
 * the stream, so offsets within it are stream positions.
 */
#include "gui/grid/export/TExportXls.h"

#include "gui/grid/export/TExportSource.h"
#include "gui/grid/export/TxCompoundFile.h"

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QtEndian>
#include <cmath>

namespace {
constexpr int MaxRecordData = 8224;
constexpr int MaxCellText = 32767;
// Positions in the list of formats that Write emits: 15 style formats take 0 to 14, then default,
// caption and footer follow in this order.
constexpr quint16 XfDefault = 15, XfCaption = 16, XfFooter = 17;

class TBiffBuffer
{
public:
    QByteArray Data;

    void U8(quint8 v) { Data.append(char(v)); }
    void U16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        Data.append(b, 2);
    }
    void U32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        Data.append(b, 4);
    }
    void F64(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        Data.append(b, 8);
    }
    // Starts a record; EndRecord fills in its length.
    int BeginRecord(quint16 AId)
    {
        U16(AId);
        U16(0);
        return int(Data.size());
    }
    // AStart is where the body begins, so the length field lies two bytes before it. A record
    // begun at offset 0 with a 10-byte body has AStart 4 and gets 10 at offset 2.
    void EndRecord(int AStart) { qToLittleEndian(quint16(Data.size() - AStart), Data.data() + AStart - 2); }
    void Record(quint16 AId, const QByteArray &ABody)
    {
        U16(AId);
        U16(quint16(ABody.size()));
        Data.append(ABody);
    }
    // Short string: 8-bit length, option byte, UTF-16 characters.
    void ShortUnicode(const QString &s)
    {
        // The length has one byte, so callers must keep to 255 characters; sheet names are cut to
        // 31.
        U8(quint8(s.size()));
        U8(1);
        for (QChar c : s)
            U16(c.unicode());
    }
};

bool isLatin1(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// Gives each distinct text one number, which cells store in place of the text: "a", "b", "a" give
// 0, 1, 0 with a total of 3. Write must come after the last Index call, or later texts would be
// missing from the table.
class TSharedStrings
{
public:
    quint32 Index(const QString &AText)
    {
        ++FTotal;
        auto it = FIndex.constFind(AText);
        if (it != FIndex.constEnd())
            return *it;
        const quint32 i = quint32(FStrings.size());
        FIndex.insert(AText, i);
        FStrings.append(AText);
        return i;
    }

    // SST with its CONTINUE records, then EXTSST; a string's header never splits, its
    // characters may continue in the next record behind a new option byte.
    void Write(TBiffBuffer &AOut) const
    {
        const int unique = int(FStrings.size());
        // One string in each bucket gets an index entry. The step grows with the table, so there
        // are at most 128 entries: 2000 strings give a step of 16 and 125 entries.
        const int bucket = std::max(8, unique / 128 + 1);
        struct TInfo
        {
            quint32 StreamPos;
            quint16 Offset;
        };
        QList<TInfo> infos;

        QByteArray rec;
        bool first = true;
        auto flush = [&]() {
            AOut.Record(first ? 0x00FC : 0x003C, rec);
            first = false;
            rec.clear();
        };
        auto put16 = [&](quint16 v) {
            char b[2];
            qToLittleEndian(v, b);
            rec.append(b, 2);
        };
        auto put32 = [&](quint32 v) {
            char b[4];
            qToLittleEndian(v, b);
            rec.append(b, 4);
        };
        put32(FTotal);
        put32(quint32(unique));
        for (int i = 0; i < unique; ++i) {
            const QString &s = FStrings.at(i);
            const bool high = !isLatin1(s);
            const int charBytes = high ? 2 : 1;
            // Starts a new record unless the 3-byte header and one character still fit. This must
            // precede the position entry below, which would otherwise point into the record just
            // closed.
            if (rec.size() + 3 + charBytes > MaxRecordData)
                flush();
            // rec is not in AOut yet, so 4 bytes for its record header are added to both
            // positions. The first string, behind the two counts, has offset 12.
            if (i % bucket == 0)
                infos.append({ quint32(AOut.Data.size() + 4 + rec.size()), quint16(4 + rec.size()) });
            put16(quint16(s.size()));
            rec.append(char(high ? 1 : 0));
            int pos = 0;
            while (pos < s.size()) {
                // Room is counted in whole characters, so a two-byte one is never split. A Chinese
                // text of 5000 characters at the table's start gets 4106 here, (8224 - 11) / 2,
                // and the other 894 go behind a new option byte in the next record.
                const int room = (MaxRecordData - int(rec.size())) / charBytes;
                if (room <= 0) {
                    flush();
                    rec.append(char(high ? 1 : 0));
                    continue;
                }
                const int n = std::min<int>(room, int(s.size()) - pos);
                for (int k = 0; k < n; ++k) {
                    const ushort u = s.at(pos + k).unicode();
                    if (high)
                        put16(u);
                    else
                        rec.append(char(u));
                }
                pos += n;
            }
        }
        flush();

        const int at = AOut.BeginRecord(0x00FF);
        AOut.U16(quint16(bucket));
        for (const TInfo &info : infos) {
            AOut.U32(info.StreamPos);
            AOut.U16(info.Offset);
            AOut.U16(0);
        }
        AOut.EndRecord(at);
    }

private:
    QHash<QString, quint32> FIndex;
    QList<QString> FStrings;
    quint32 FTotal = 0;
};

void writeBof(TBiffBuffer &b, quint16 AType)
{
    const int at = b.BeginRecord(0x0809);
    b.U16(0x0600);
    b.U16(AType);
    b.U16(0x0DBB);
    b.U16(0x07CC);
    b.U32(0);
    b.U32(0x00000006);
    b.EndRecord(at);
}

void writeEof(TBiffBuffer &b)
{
    b.Record(0x000A, QByteArray());
}

void writeFont(TBiffBuffer &b, bool ABold)
{
    const int at = b.BeginRecord(0x0031);
    b.U16(180); // 9 point in twips
    b.U16(0);
    b.U16(0x7FFF);
    b.U16(ABold ? 700 : 400);
    b.U16(0);
    b.U8(0);
    b.U8(0);
    b.U8(134); // GB2312 character set
    b.U8(0);
    b.ShortUnicode(QStringLiteral("宋体"));
    b.EndRecord(at);
}

void writeXf(TBiffBuffer &b, bool AStyle, quint16 AFont, quint8 AAlign, quint8 AUsed)
{
    const int at = b.BeginRecord(0x00E0);
    b.U16(AFont);
    b.U16(0);
    b.U16(AStyle ? 0xFFF5 : 0x0001);
    b.U8(AAlign);
    b.U8(0);
    b.U8(0);
    b.U8(AUsed);
    b.U32(0);
    b.U32(0);
    b.U16(0x20C0); // automatic pattern colours
    b.EndRecord(at);
}

// "A/B:C" gives "A_B_C". Trimming comes before the apostrophe test, so an apostrophe behind
// leading spaces is caught too.
QString sanitizeSheetName(QString AName)
{
    static const QString bad = QStringLiteral("[]:*?/\\");
    for (QChar &c : AName)
        if (bad.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    AName = AName.trimmed();
    if (AName.startsWith(QLatin1Char('\'')))
        AName[0] = QLatin1Char('_');
    return AName.isEmpty() ? QStringLiteral("Sheet1") : AName;
}

// The base is cut, not the number, so the sheets' names stay distinct within 31 characters: "(2)"
// leaves 28 for the base.
QString sheetName(const QString &ABase, int AIndex, int ACount)
{
    if (ACount <= 1)
        return ABase.left(31);
    const QString suffix = QStringLiteral("(%1)").arg(AIndex + 1);
    return ABase.left(31 - suffix.size()) + suffix;
}

// A finite number is stored as such, without its text. Other cells, dates and non-finite numbers
// among them, store the index of their shared text, and an empty text writes no record.
void writeCell(TBiffBuffer &b, TSharedStrings &sst, quint16 ARow, quint16 ACol, quint16 AXf, const TExportCell &ACell)
{
    if (ACell.IsNumber && std::isfinite(ACell.Number)) {
        b.U16(0x0203);
        b.U16(14);
        b.U16(ARow);
        b.U16(ACol);
        b.U16(AXf);
        b.F64(ACell.Number);
        return;
    }
    if (ACell.Text.isEmpty())
        return;
    b.U16(0x00FD);
    b.U16(10);
    b.U16(ARow);
    b.U16(ACol);
    b.U16(AXf);
    b.U32(sst.Index(ACell.Text.left(MaxCellText)));
}

QByteArray buildSheet(
    const TExportSource &ASource, TSharedStrings &sst, int AFirstRow, int ARowCount, bool AWithFooter, bool AFirstSheet)
{
    const int cols = std::min(ASource.ColumnCount(), 256);
    // With 3 rows and a footer, the data takes rows 1 to 3 and the footer row 4; the size record
    // below gets 5, one past the last.
    const int lastRow = ARowCount + (AWithFooter ? 1 : 0); // captions at row 0
    TBiffBuffer b;
    b.Data.reserve(64 + cols * 16 + qsizetype(ARowCount) * cols * 16);
    writeBof(b, 0x0010);

    int at = b.BeginRecord(0x0200);
    b.U32(0);
    b.U32(quint32(lastRow + 1));
    b.U16(0);
    b.U16(quint16(cols));
    b.U16(0);
    b.EndRecord(at);

    for (int c = 0; c < cols; ++c) {
        at = b.BeginRecord(0x007D);
        b.U16(quint16(c));
        b.U16(quint16(c));
        // Width in 1/256 of the width of "0", about 7 pixels at 9 point.
        const int px = std::max(ASource.ColumnWidth(c), 8);
        // 100 pixels give 100 * 256 / 7 = 3657; the cap of 65280 keeps the value within 16 bits.
        b.U16(quint16(std::min(255 * 256, px * 256 / 7)));
        b.U16(XfDefault);
        b.U16(0);
        b.U16(0);
        b.EndRecord(at);
    }

    for (int c = 0; c < cols; ++c)
        writeCell(b, sst, 0, quint16(c), XfCaption, TExportCell::FromText(ASource.Caption(c)));
    for (int r = 0; r < ARowCount; ++r)
        for (int c = 0; c < cols; ++c)
            writeCell(b, sst, quint16(r + 1), quint16(c), XfDefault, ASource.Cell(AFirstRow + r, c));
    if (AWithFooter)
        for (int c = 0; c < cols; ++c)
            writeCell(b, sst, quint16(lastRow), quint16(c), XfFooter, ASource.FooterCell(c));

    at = b.BeginRecord(0x023E);
    b.U16(AFirstSheet ? 0x06B6 : 0x00B6);
    b.U16(0);
    b.U16(0);
    b.U16(64);
    b.U16(0);
    b.U16(0);
    b.U16(0);
    b.U16(0);
    b.U16(0);
    b.EndRecord(at);
    writeEof(b);
    return b.Data;
}
} // namespace

bool TExportXls::Write(const TExportSource &ASource, QIODevice *AOut, const QString &ASheetName)
{
    const int rows = ASource.RowCount();
    const bool footer = ASource.HasFooter();
    // The footer needs a row of its own on the last sheet.
    const int sheetCount = std::max(1, (rows + (footer ? 1 : 0) + RowsPerSheet - 1) / RowsPerSheet);

    TSharedStrings sst;
    QList<QByteArray> sheets;
    for (int s = 0; s < sheetCount; ++s) {
        const int first = s * RowsPerSheet;
        // Zero for a sheet that holds only captions and footer: exactly RowsPerSheet rows with a
        // footer give two sheets, the second without data. An empty source still gets one sheet.
        const int count = std::clamp(rows - first, 0, RowsPerSheet);
        sheets.append(buildSheet(ASource, sst, first, count, footer && s + 1 == sheetCount, s == 0));
    }

    TBiffBuffer g;
    writeBof(g, 0x0005);
    g.Record(0x0042, QByteArray("\xB0\x04", 2)); // code page 1200: UTF-16
    int at = g.BeginRecord(0x003D);
    g.U16(0);
    g.U16(0);
    g.U16(0x4000);
    g.U16(0x2000);
    g.U16(0x0038);
    g.U16(0);
    g.U16(0);
    g.U16(1);
    g.U16(600);
    g.EndRecord(at);
    writeFont(g, false);
    writeFont(g, true);
    writeFont(g, false);
    writeFont(g, false);
    for (int i = 0; i < 15; ++i)
        writeXf(g, true, 0, 0x20, 0);
    writeXf(g, false, 0, 0x20, 0);
    writeXf(g, false, 1, 0x22, 0x18); // captions: bold, centred
    writeXf(g, false, 1, 0x20, 0x08); // footer: bold
    g.Record(0x0293, QByteArray("\x00\x80\x00\xFF", 4)); // built-in style "Normal"

    const QString base = sanitizeSheetName(ASheetName);
    QList<int> sheetPosFields;
    for (int s = 0; s < sheetCount; ++s) {
        at = g.BeginRecord(0x0085);
        // The sheet's position is not known yet, so a zero is written and the field's offset kept.
        // An offset stays right when the buffer grows, where a pointer might not.
        sheetPosFields.append(int(g.Data.size()));
        g.U32(0);
        g.U8(0);
        g.U8(0);
        g.ShortUnicode(sheetName(base, s, sheetCount));
        g.EndRecord(at);
    }
    sst.Write(g);
    writeEof(g);

    // Nothing may be added to g from here on, as the first sheet starts where it ends. With 2000
    // bytes in g and a first sheet of 500, the first two sheets get 2000 and 2500.
    quint32 pos = quint32(g.Data.size());
    for (int s = 0; s < sheetCount; ++s) {
        qToLittleEndian(pos, g.Data.data() + sheetPosFields.at(s));
        pos += quint32(sheets.at(s).size());
    }
    QByteArray stream = std::move(g.Data);
    for (const QByteArray &sheet : sheets)
        stream.append(sheet);
    // The bytes are now in stream, so the separate copies are released before the file is built.
    sheets.clear();
    return TxCompoundFile::WriteSingleStream(AOut, QStringLiteral("Workbook"), std::move(stream));
}
