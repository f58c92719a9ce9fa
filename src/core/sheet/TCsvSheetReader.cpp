/*
 * Turns the bytes of a separated text file into a table of text cells. Read lets Decode find the
 * encoding, guesses the separator from the first line and then walks the text once, keeping track
 * of whether it is inside quotes and whether the present field has begun. Two lambdas close a
 * field and a row and check the limits as they go, and a failure leaves an empty table.
 */
#include "core/sheet/TCsvSheetReader.h"

#include <QStringDecoder>

namespace {
// The separator used most in the first line outside quotes (a comma when none is).
QChar guessSeparator(const QString &AText)
{
    // A doubled quote flips the flag twice and so leaves it as it was. The first line a;b;c,d
    // counts 2 semicolons and 1 comma, which gives the semicolon; a tie for the lead that includes
    // commas goes to the comma.
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const QChar c : AText) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    if (tabs > commas && tabs >= semicolons)
        return u'\t';
    if (semicolons > commas)
        return u';';
    return u',';
}

bool decodeStrict(QStringDecoder &ADecoder, const QByteArray &AData, QString &AText)
{
    // The decoder is invalid where Qt has no converter for the encoding, which can happen with
    // GB18030; that counts as not matching.
    if (!ADecoder.isValid())
        return false;
    AText = ADecoder.decode(AData);
    return !ADecoder.hasError();
}
} // namespace

bool TCsvSheetReader::Decode(const QByteArray &AData, QString &AText, QString *AEncodingName)
{
    auto named = [AEncodingName](const char *AName) {
        if (AEncodingName)
            *AEncodingName = QString::fromLatin1(AName);
        return true;
    };
    if (AData.startsWith("\xEF\xBB\xBF")) {
        // Stateless makes a sequence cut off at the end of the data count as an error.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        if (decodeStrict(utf8, AData.mid(3), AText))
            return named("UTF-8");
        return false;
    }
    if (AData.startsWith("\xFF\xFE") || AData.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(AData.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        if (decodeStrict(utf16, AData.mid(2), AText))
            return named("UTF-16");
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    if (decodeStrict(utf8, AData, AText))
        return named("UTF-8");
    // GB18030 comes last because Chinese text in it seldom forms valid UTF-8, while UTF-8 bytes
    // can often pass as GB18030.
    QStringDecoder gb("GB18030");
    if (decodeStrict(gb, AData, AText))
        return named("GB18030");
    return false;
}

bool TCsvSheetReader::Read(const QByteArray &AData, TSheetTable &ATable, QString &AError, const TSheetLimits &ALimits)
{
    ATable = TSheetTable();
    QString text;
    if (!Decode(AData, text)) {
        AError = QStringLiteral("无法识别文件的文字编码（应为UTF-8或GB18030）。");
        return false;
    }
    const QChar separator = guessSeparator(text);
    TSheetRow row;
    QString field;
    bool quoted = false, fieldStarted = false;
    auto endField = [&]() {
        if (field.size() > ALimits.MaxCellChars)
            return false;
        row.append(TSheetCell::FromText(field));
        field.clear();
        fieldStarted = false;
        // Tested after the append, so a row may hold exactly MaxColumns cells; the cell is counted
        // only when that test passes.
        return row.size() <= ALimits.MaxColumns && ++ATable.CellCount <= ALimits.MaxCells;
    };
    auto endRow = [&]() {
        if (!endField())
            return false;
        if (ATable.Rows.size() >= ALimits.MaxRows)
            return false;
        // A line holding nothing at all is no row of the sheet; its place is kept.
        if (row.size() == 1 && row.first().Kind == TSheetCell::ckEmpty)
            row.clear();
        ATable.ColumnCount = qMax(ATable.ColumnCount, int(row.size()));
        ATable.Rows.append(row);
        row.clear();
        return true;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        bool ok = true;
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
            }
        } else if (c == u'"' && !fieldStarted && field.isEmpty()) {
            // A quote opens a quoted field only at its very start; in ab"c it is an ordinary
            // character. fieldStarted records that "" was there although its text is empty.
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            ok = endField();
        } else if (c == u'\r' || c == u'\n') {
            // A \r\n pair is one line end; taken singly, it would add an empty row after each
            // line.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            ok = endRow();
        } else {
            field.append(c);
            fieldStarted = true;
        }
        if (!ok || field.size() > ALimits.MaxCellChars) {
            AError = QStringLiteral("表格太大：最多%1行、%2列，每格最多%3个字。")
                         .arg(ALimits.MaxRows)
                         .arg(ALimits.MaxColumns)
                         .arg(ALimits.MaxCellChars);
            ATable = TSheetTable();
            return false;
        }
    }
    if (quoted) {
        AError = QStringLiteral("文件已损坏：引号没有成对出现。");
        ATable = TSheetTable();
        return false;
    }
    // The last line may lack its line end. After "a,b\n" nothing is pending and no row is added;
    // after "a," the row holds one cell already, so a second, empty one is closed with it.
    if (!field.isEmpty() || !row.isEmpty() || fieldStarted) {
        if (!endRow()) {
            AError = QStringLiteral("表格太大：最多%1行、%2列。").arg(ALimits.MaxRows).arg(ALimits.MaxColumns);
            ATable = TSheetTable();
            return false;
        }
    }
    return true;
}
