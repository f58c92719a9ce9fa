/*
 * Reads sheet names and cells straight from the zipped XML parts of a workbook. The workbook part
 * and its relationships give the sheets and where each one lies; shared strings and styles are
 * loaded next, and the chosen sheet is walked last, because its cells refer to both by index.
 * TXlsxArchive unpacks the parts and charges them all to one byte budget, so a single object
 * serves a whole call. The parsing loops advance through nextToken, which refuses document type
 * declarations and malformed XML.
 */
#include "core/sheet/TXlsxSheetReader.h"

#include "core/update/TxVclZip.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cmath>

namespace {
// The sheet's relationship id is looked up by this namespace and not by a prefix, so it is found
// whichever prefix the file binds to it.
const QString RelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// An xlsx archive opened for reading its parts within the limits.
class TXlsxArchive
{
public:
    explicit TXlsxArchive(const QString &APath)
        : FZip(APath)
        , FFileSize(QFileInfo(APath).size())
    {
        // Covers the parts read through this object together, not each one alone.
        FLimits.MaxTotalBytes = 256LL * 1024 * 1024;
    }

    bool Open(QString &AError)
    {
        if (!FZip.open(QuaZip::mdUnzip)) {
            AError = QStringLiteral("文件已损坏或不是xlsx表格。");
            return false;
        }
        return true;
    }
    // Besides answering, this makes the part the archive's current file, which Read depends on
    // when it opens the part. The case of the name does not matter.
    bool Has(const QString &AName) { return FZip.setCurrentFile(AName, QuaZip::csInsensitive); }

    // The part's bytes; false with a message when it is missing, damaged or too large.
    bool Read(const QString &AName, QByteArray &AData, QString &AError, bool AOptional = false)
    {
        // A missing optional part gives true with AData empty, so callers that pass AOptional test
        // for empty data.
        AData.clear();
        if (!Has(AName)) {
            if (AOptional)
                return true;
            AError = QStringLiteral("文件已损坏：缺少表格的组成部分“%1”。").arg(AName);
            return false;
        }
        QuaZipFile part(&FZip);
        QuaZipFileInfo64 info;
        if (!FZip.getCurrentFileInfo(&info) || !part.open(QIODevice::ReadOnly)) {
            AError = QStringLiteral("文件已损坏：“%1”不能读取。").arg(AName);
            return false;
        }
        // The budget is the smaller of the fixed total and the file size times MaxRatio, less what
        // earlier parts have used. Were the ratio 100, a file of 1 MB could unpack to 100 MB in
        // all, and after a part of 30 MB the next could take 70 MB. qMax keeps a reported size of
        // 0 from making the product 0.
        const qint64 allowed = qMin(FLimits.MaxTotalBytes, qMax<qint64>(FFileSize, 1) * FLimits.MaxRatio) - FRead;
        // The declared size only allows an early refusal, before anything is unpacked.
        if (qint64(info.uncompressedSize) > allowed) {
            AError = tooLarge();
            return false;
        }
        // The sizes in the archive's directory are not trusted: the bytes are counted as read.
        char buffer[65536];
        for (;;) {
            const qint64 n = part.read(buffer, sizeof buffer);
            if (n < 0) {
                AError = QStringLiteral("文件已损坏：“%1”不能读取。").arg(AName);
                return false;
            }
            if (n == 0)
                break;
            // allowed was fixed before the loop, so the present part is measured by AData.size(),
            // while FRead carries its bytes over to the budget of the next part.
            FRead += n;
            if (AData.size() + n > allowed) {
                AError = tooLarge();
                AData.clear();
                return false;
            }
            AData.append(buffer, n);
        }
        // The checksum is compared when the part is closed after being read to its end, so the
        // error code has to be asked for after close().
        part.close();
        if (part.getZipError() != UNZ_OK) {
            AError = QStringLiteral("文件已损坏：“%1”校验失败。").arg(AName);
            return false;
        }
        return true;
    }

private:
    QString tooLarge() const
    {
        return QStringLiteral("表格文件解压后过大（超过%1 MB，或超过文件本身的%2倍），已拒绝读取。")
            .arg(FLimits.MaxTotalBytes / (1024 * 1024))
            .arg(FLimits.MaxRatio);
    }
    QuaZip FZip;
    qint64 FFileSize;
    qint64 FRead = 0;
    TUnZipLimits FLimits;
};

// Reads the next token; false (with a message) for a malformed part or one with a DTD.
bool nextToken(QXmlStreamReader &AXml, QString &AError)
{
    const QXmlStreamReader::TokenType token = AXml.readNext();
    if (token == QXmlStreamReader::DTD) {
        AError = QStringLiteral("表格文件含有文档类型声明（DTD）或实体定义，为安全起见已拒绝读取。");
        return false;
    }
    // With DTDs refused, only the entities built into XML are known; a reference to another one
    // arrives as this token and would otherwise drop out of the text unnoticed.
    if (token == QXmlStreamReader::EntityReference) {
        AError = QStringLiteral("表格文件含有未定义的实体引用，为安全起见已拒绝读取。");
        return false;
    }
    if (token == QXmlStreamReader::Invalid) {
        AError = QStringLiteral("文件已损坏：表格内容不是有效的XML（%1）。").arg(AXml.errorString());
        return false;
    }
    return true;
}

// The sheets in workbook order. Names and Parts run in parallel: the same index gives a sheet's
// title and its path in the archive, and that index is the ASheetIndex of ReadSheet.
struct TWorkbook
{
    QStringList Names;
    QStringList Parts;
    // True when day numbers count from 1 January 1904.
    bool Is1904 = false;
};

// Works in two passes: the workbook part gives each sheet's name and relationship id, and the
// relationships part then turns the ids into part names.
bool readWorkbook(TXlsxArchive &AZip, TWorkbook &ABook, QString &AError)
{
    QByteArray data;
    if (!AZip.Read(QStringLiteral("xl/workbook.xml"), data, AError))
        return false;
    QStringList ids;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (!nextToken(xml, AError))
            return false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            const QStringView flag = xml.attributes().value(QStringLiteral("date1904"));
            ABook.Is1904 = flag == u"1" || flag == u"true";
        } else if (xml.name() == u"sheet") {
            ABook.Names.append(xml.attributes().value(QStringLiteral("name")).toString());
            // Appended together with the name, even when the attribute is missing, so that both
            // lists keep the same length.
            ids.append(xml.attributes().value(RelNs, QStringLiteral("id")).toString());
        }
    }
    if (ABook.Names.isEmpty()) {
        AError = QStringLiteral("这个xlsx文件里没有工作表。");
        return false;
    }
    QHash<QString, QString> targets;
    if (!AZip.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), data, AError))
        return false;
    QXmlStreamReader rels(data);
    while (!rels.atEnd()) {
        if (!nextToken(rels, AError))
            return false;
        if (rels.isStartElement() && rels.name() == u"Relationship")
            targets.insert(rels.attributes().value(QStringLiteral("Id")).toString(),
                rels.attributes().value(QStringLiteral("Target")).toString());
    }
    for (const QString &id : ids) {
        const QString target = targets.value(id);
        // Targets are relative to xl/: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
        // and cleanPath resolves "../". A leading slash means the archive's root, where entry
        // names carry no slash. An id without a relationship still takes its place in the list, so
        // the later sheets keep their index.
        ABook.Parts.append(target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(QStringLiteral("xl/") + target));
    }
    return true;
}

// The text of the current <si> or <is> element: its <t> texts, phonetic runs left out.
bool readRichText(QXmlStreamReader &AXml, QString &AText, QString &AError)
{
    // Called on the start tag and returns on the matching end tag, which the callers count on.
    // <si><r><t>Ab</t></r><r><t>c</t></r></si> gives "Abc".
    AText.clear();
    // depth starts at 1 for the element already open. phonetic is above 0 inside <rPh>, whose <t>
    // holds a reading aid that would otherwise be added to the visible text.
    int depth = 1, phonetic = 0;
    while (depth > 0) {
        if (!nextToken(AXml, AError))
            return false;
        if (AXml.atEnd()) {
            AError = QStringLiteral("文件已损坏：表格内容不完整。");
            return false;
        }
        if (AXml.isStartElement()) {
            // readElementText below also consumes the end tag of <t>, so that branch takes this
            // level back itself; no end tag will arrive to do it.
            ++depth;
            if (AXml.name() == u"rPh")
                ++phonetic;
            else if (AXml.name() == u"t" && phonetic == 0)
                AText += AXml.readElementText(), --depth;
        } else if (AXml.isEndElement()) {
            --depth;
            if (AXml.name() == u"rPh")
                --phonetic;
        }
    }
    return true;
}

bool readSharedStrings(TXlsxArchive &AZip, QStringList &AStrings, QString &AError)
{
    QByteArray data;
    if (!AZip.Read(QStringLiteral("xl/sharedStrings.xml"), data, AError, true))
        return false;
    if (data.isEmpty())
        return true; // a workbook without texts has no such part
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (!nextToken(xml, AError))
            return false;
        if (xml.isStartElement() && xml.name() == u"si") {
            QString text;
            if (!readRichText(xml, text, AError))
                return false;
            // An empty text is appended as well: cells name a string by its position, and a gap
            // would shift those after it.
            AStrings.append(text);
        }
    }
    return true;
}

// For each cell style (index of cellXfs), whether it shows a date.
bool readDateStyles(TXlsxArchive &AZip, QList<bool> &AIsDate, QString &AError)
{
    QByteArray data;
    if (!AZip.Read(QStringLiteral("xl/styles.xml"), data, AError, true))
        return false;
    if (data.isEmpty())
        return true;
    // Custom format codes by id. The styles part lists them before cellXfs, so they are known when
    // the cell styles are reached.
    QHash<int, QString> codes;
    // <xf> elements also occur in cellStyleXfs; counting those would shift the index that a cell's
    // "s" attribute refers to.
    bool inCellXfs = false;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (!nextToken(xml, AError))
            return false;
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt")
                codes.insert(xml.attributes().value(QStringLiteral("numFmtId")).toInt(),
                    xml.attributes().value(QStringLiteral("formatCode")).toString());
            else if (xml.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && xml.name() == u"xf") {
                const int id = xml.attributes().value(QStringLiteral("numFmtId")).toInt();
                // Built-in formats are usually not listed in the file, so codes gives an empty
                // code for them and IsDateFormat goes by the id.
                AIsDate.append(TXlsxSheetReader::IsDateFormat(id, codes.value(id)));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return true;
}

QString tooBig(const TSheetLimits &ALimits)
{
    return QStringLiteral("表格太大：最多只能导入%1行、%2列。").arg(ALimits.MaxRows).arg(ALimits.MaxColumns);
}
} // namespace

QDate TXlsxSheetReader::DayOfSerial(double ASerial, bool A1904)
{
    // The upper bound is 31 December 9999 in the 1900 system. Testing for finite values first
    // keeps the conversion to an integer defined.
    if (!std::isfinite(ASerial) || ASerial < 0 || ASerial > 2958465)
        return QDate();
    const qint64 days = qint64(std::floor(ASerial));
    if (A1904)
        return QDate(1904, 1, 1).addDays(days);
    // The 1900 system counts a 29 February 1900 as day 60, so the base moves by one day around it:
    // 59 gives 28 February 1900 from the first base, and 61 gives 1 March 1900 from the second.
    if (days < 60)
        return QDate(1899, 12, 31).addDays(days);
    if (days == 60)
        return QDate(); // 29 February 1900 never was
    return QDate(1899, 12, 30).addDays(days);
}

bool TXlsxSheetReader::IsDateFormat(int AFormatID, const QString &ACode)
{
    // Without a code the id decides: these ranges are the built-in date and time formats,
    // including those of East Asian locales. A code that is present takes precedence over the id.
    if (ACode.isEmpty())
        return (AFormatID >= 14 && AFormatID <= 22) || (AFormatID >= 27 && AFormatID <= 36)
            || (AFormatID >= 45 && AFormatID <= 47) || (AFormatID >= 50 && AFormatID <= 58);
    // Quoted texts, escaped characters and bracketed parts (colours, locales) are no date parts.
    bool quoted = false;
    // Without skipping brackets the d in [Red] would make a number format a date. [h]:mm still
    // counts, through the mm outside.
    int bracket = 0;
    for (qsizetype i = 0; i < ACode.size(); ++i) {
        const QChar c = ACode.at(i).toLower();
        if (quoted) {
            quoted = c != u'"';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // These characters take the next one literally or as a width or fill, so it is skipped
            // and the d in \d is not seen as a day.
            ++i;
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']') {
            bracket = qMax(0, bracket - 1);
        } else if (bracket == 0 && (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's')) {
            return true;
        }
    }
    return false;
}

// Gives zero-based indexes: AB12 is column 1 * 26 + 2 = 28 and row 12, so 27 and 11. AColumn and
// ARow are written only on success, and a range such as A1:B2 is refused because of its colon.
bool TXlsxSheetReader::ParseCellRef(QStringView ARef, int &AColumn, int &ARow)
{
    qint64 column = 0, row = 0;
    qsizetype i = 0;
    for (; i < ARef.size() && ARef.at(i).isLetter(); ++i) {
        column = column * 26 + (ARef.at(i).toUpper().unicode() - 'A' + 1);
        // Stopping here and at the row bound below keeps a long reference from overflowing and
        // makes the casts to int exact.
        if (column > 1000000)
            return false;
    }
    // Refuses a reference with no letters or with nothing after them, an empty one included.
    if (i == 0 || i == ARef.size())
        return false;
    for (; i < ARef.size(); ++i) {
        if (!ARef.at(i).isDigit())
            return false;
        row = row * 10 + ARef.at(i).digitValue();
        if (row > 100000000)
            return false;
    }
    if (row < 1)
        return false;
    AColumn = int(column - 1);
    ARow = int(row - 1);
    return true;
}

bool TXlsxSheetReader::SheetNames(const QString &APath, QStringList &ANames, QString &AError)
{
    TXlsxArchive zip(APath);
    TWorkbook book;
    if (!zip.Open(AError) || !readWorkbook(zip, book, AError))
        return false;
    ANames = book.Names;
    return true;
}

bool TXlsxSheetReader::ReadSheet(
    const QString &APath, int ASheetIndex, TSheetTable &ATable, QString &AError, const TSheetLimits &ALimits)
{
    ATable = TSheetTable();
    TXlsxArchive zip(APath);
    TWorkbook book;
    if (!zip.Open(AError) || !readWorkbook(zip, book, AError))
        return false;
    if (ASheetIndex < 0 || ASheetIndex >= book.Parts.size()) {
        AError = QStringLiteral("找不到所选的工作表。");
        return false;
    }
    QStringList strings;
    QList<bool> dateStyles;
    QByteArray data;
    // The order matters only in that both tables are complete before the cells are read; the
    // sheet's own part gets what is left of the byte budget.
    if (!readSharedStrings(zip, strings, AError) || !readDateStyles(zip, dateStyles, AError)
        || !zip.Read(book.Parts.at(ASheetIndex), data, AError))
        return false;

    QXmlStreamReader xml(data);
    // Starting at -1 puts a first row or cell without a reference at index 0.
    int rowIndex = -1, columnIndex = -1;
    // Clears the table as well, so that a failed read does not hand over the part filled so far.
    auto fail = [&](const QString &AMessage) {
        AError = AMessage;
        ATable = TSheetTable();
        return false;
    };
    while (!xml.atEnd()) {
        if (!nextToken(xml, AError))
            return fail(AError);
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"dimension") {
            // The announced size is checked first, so a huge sheet is refused before any work.
            const QStringView ref = xml.attributes().value(QStringLiteral("ref"));
            const qsizetype colon = ref.indexOf(u':');
            int c = 0, r = 0;
            // ParseCellRef gives zero-based indexes, hence >=. For A1:GS10 the column GS is 7 * 26
            // + 19 = 201, index 200, which the default limit of 200 columns refuses. A missing or
            // too small dimension does no harm to the limits, since the cells are checked one by
            // one below.
            if (colon > 0 && ParseCellRef(ref.mid(colon + 1), c, r)
                && (r >= ALimits.MaxRows || c >= ALimits.MaxColumns))
                return fail(tooBig(ALimits));
        } else if (xml.name() == u"row") {
            const QStringView r = xml.attributes().value(QStringLiteral("r"));
            bool ok = false;
            const int number = r.toInt(&ok);
            // A row without a usable number follows the one before it; r="5" gives index 4 and
            // leaves the skipped rows empty.
            rowIndex = ok && number >= 1 ? number - 1 : rowIndex + 1;
            columnIndex = -1;
            if (rowIndex >= ALimits.MaxRows)
                return fail(tooBig(ALimits));
        } else if (xml.name() == u"c") {
            const QXmlStreamAttributes attrs = xml.attributes();
            int c = 0, r = 0;
            // The cell's own reference wins over the running position, for the row too; without
            // one, the cell stands right after the previous cell.
            if (ParseCellRef(attrs.value(QStringLiteral("r")), c, r)) {
                columnIndex = c;
                rowIndex = r;
            } else {
                ++columnIndex;
            }
            if (rowIndex < 0)
                rowIndex = 0;
            // This has to come before SetCell, which allocates up to the given position: a single
            // cell far to the right also adds the empty ones before it, and CellsWith counts them.
            if (rowIndex >= ALimits.MaxRows || columnIndex >= ALimits.MaxColumns
                || ATable.CellsWith(rowIndex, columnIndex) > ALimits.MaxCells)
                return fail(tooBig(ALimits));
            const QString type = attrs.value(QStringLiteral("t")).toString();
            // A missing "s" gives 0, the first cell style, which is also the format's default.
            const int style = attrs.value(QStringLiteral("s")).toInt();
            QString value;
            bool hasValue = false;
            // The cell's children: <v>, <f>, <is>.
            int depth = 1;
            while (depth > 0) {
                if (!nextToken(xml, AError))
                    return fail(AError);
                if (xml.atEnd())
                    return fail(QStringLiteral("文件已损坏：表格内容不完整。"));
                if (xml.isStartElement()) {
                    if (xml.name() == u"v") {
                        // readElementText stops on the end tag of <v>, as readRichText does on
                        // that of <is>, so neither branch changes depth.
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.name() == u"is") {
                        if (!readRichText(xml, value, AError))
                            return fail(AError);
                        hasValue = true;
                    } else {
                        // Raised for <f> and others, and lowered by their end tags. The formula
                        // text is passed over; a formula cell takes the result stored in its <v>.
                        ++depth;
                    }
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            // A cell that has only a style is not stored; Cell answers for it with an empty one.
            if (!hasValue)
                continue;
            if (value.size() > ALimits.MaxCellChars)
                return fail(QStringLiteral("文件已损坏：第%1行有一个单元格超过%2个字。")
                                .arg(rowIndex + 1)
                                .arg(ALimits.MaxCellChars));
            TSheetCell cell;
            if (type == u"s") {
                bool ok = false;
                const int index = value.toInt(&ok);
                if (!ok || index < 0 || index >= strings.size())
                    return fail(QStringLiteral("文件已损坏：第%1行引用了不存在的文字。").arg(rowIndex + 1));
                cell = TSheetCell::FromText(strings.at(index));
            } else if (type == u"inlineStr" || type == u"str" || type == u"e") {
                // Inline texts, text results of formulas and error values such as #DIV/0! are held
                // as they are written.
                cell = TSheetCell::FromText(value);
            } else if (type == u"b") {
                cell = TSheetCell::FromBool(value.trimmed() == u"1" || value.trimmed() == u"true");
            } else if (type == u"d") {
                // Here the file holds an ISO date and not a serial: "2024-03-05T10:00:00" gives
                // 2024-03-05.
                const QDate day = QDate::fromString(value.left(10), QStringLiteral("yyyy-MM-dd"));
                cell = day.isValid() ? TSheetCell::FromDate(day) : TSheetCell::FromText(value);
            } else {
                bool ok = false;
                const double number = value.trimmed().toDouble(&ok);
                if (!ok || !std::isfinite(number)) {
                    cell = TSheetCell::FromText(value); // a malformed number stays the text it is
                } else if (style >= 0 && style < dateStyles.size() && dateStyles.at(style)) {
                    // The style alone tells a date from a number: 45000 in a date style becomes
                    // 2023-03-15, in another style it stays 45000. A serial with no day, such as
                    // 60 in the 1900 system, is kept as its text.
                    const QDate day = DayOfSerial(number, book.Is1904);
                    cell = day.isValid() ? TSheetCell::FromDate(day) : TSheetCell::FromText(value);
                } else {
                    cell = TSheetCell::FromNumber(number);
                }
            }
            ATable.SetCell(rowIndex, columnIndex, cell);
        }
    }
    return true;
}
