/*
 * Turns an export source into an .xlsx workbook by calling libxlsxwriter through function pointers
 * loaded at run time. Write builds the book in a temporary folder, sheet by sheet and row by row,
 * closes it, and only then copies the finished file to the output device. Data and footer cells go
 * through writeCell, which picks number, date or text and asks TBook for the matching format.
 * TBook shares formats across the whole book and remembers how each display format was converted.
 * The folder is declared before the book, so on any exit the book is released first.
 */
#include "gui/grid/export/TExportXlsx.h"

#include "gui/grid/export/TExportSource.h"
#include "gui/grid/export/TXlsxWriterLibrary.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QTemporaryDir>
#include <cmath>

namespace {
// Only called once Write has found the library loaded.
const TXlsxWriterLibrary &lxw()
{
    // Each call passes through Get again, so the library's view of the environment is brought up
    // to date before the function runs.
    return *TXlsxWriterLibrary::Get();
}

// Limits of the xlsx format: UTF-16 units in one cell and columns on one sheet. cellText cuts at
// the first, and Write leaves out columns past the second.
constexpr int MaxCellText = 32767;
constexpr int MaxColumns = 16384;
// 1900-03-01: earlier days count differently in spreadsheets (their 1900-02-29), so they stay texts.
constexpr double FirstPlainDay = 61;

// Characters a number format shows as they are; every other literal character is escaped.
bool isPlainLiteral(char32_t c)
{
    return c == U' ' || c == U'-' || c == U':' || c == U'/' || c == U'(' || c == U')';
}

// Puts a backslash before a character that a spreadsheet could take for a format code: 元 becomes
// \元, while "-" goes in bare. Working on whole code points gives a character beyond 16 bits one
// backslash instead of splitting its surrogate pair.
void appendLiteral(QString &AOut, char32_t c)
{
    if (!isPlainLiteral(c))
        AOut += QLatin1Char('\\');
    AOut += QString::fromUcs4(&c, 1);
}

// Double quotes are removed because one inside the text would end the quoted part early: a"b goes
// out as "ab".
void appendQuoted(QString &AOut, const QString &AText)
{
    if (AText.isEmpty())
        return;
    QString t = AText;
    t.remove(QLatin1Char('"'));
    AOut += QLatin1Char('"') + t + QLatin1Char('"');
}

// Copies digit placeholders, separators and the percent sign, turns text in either kind of quotes
// into double-quoted text and escapes the rest, so 0.00'kg' becomes 0.00"kg". A quote without a
// partner runs to the end of the section.
QString numberFormat(const QString &AFormat)
{
    // The fields honour the positive section only.
    const QList<uint> f = AFormat.section(QLatin1Char(';'), 0, 0).toUcs4();
    QString out;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const char32_t c = f.at(i);
        if (c == U'0' || c == U'#' || c == U',' || c == U'.' || c == U'%') {
            out += QChar(char16_t(c));
        } else if (c == U'"' || c == U'\'') {
            qsizetype end = i + 1;
            while (end < f.size() && f.at(end) != c)
                ++end;
            appendQuoted(
                out, QString::fromUcs4(reinterpret_cast<const char32_t *>(f.constData() + i + 1), end - i - 1));
            // Stops on the closing quote, which the loop's own step then passes.
            i = end;
        } else {
            appendLiteral(out, c);
        }
    }
    return out;
}

// Walks the format by runs of one letter, ignoring case, and rewrites each run in spreadsheet
// codes: hh:nn:ss.zzz becomes hh:mm:ss.000. The length of a run picks the short or long form.
QString dateFormat(const QString &AFormat)
{
    const QList<uint> f = AFormat.toUcs4();
    auto lower = [&](qsizetype i) -> char32_t {
        const char32_t c = f.at(i);
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    };
    auto startsWith = [&](qsizetype i, const char *AWord) {
        for (qsizetype k = 0; AWord[k]; ++k)
            if (i + k >= f.size() || lower(i + k) != char32_t(AWord[k]))
                return false;
        return true;
    };
    QString out;
    // Set by an hour and cleared by the next other letter. Punctuation, quoted text and non-ASCII
    // characters leave it alone, so in hh时mm the "mm" still counts as minutes.
    bool afterHour = false;
    for (qsizetype i = 0; i < f.size();) {
        const char32_t c = lower(i);
        qsizetype run = 1;
        while (i + run < f.size() && lower(i + run) == c)
            ++run;
        if (c == U'"' || c == U'\'') {
            qsizetype end = i + 1;
            while (end < f.size() && f.at(end) != f.at(i))
                ++end;
            appendQuoted(
                out, QString::fromUcs4(reinterpret_cast<const char32_t *>(f.constData() + i + 1), end - i - 1));
            i = end + 1;
            continue;
        }
        // Tested before the single letters, or the "m" in it would come out as a month.
        if (startsWith(i, "am/pm")) {
            out += QStringLiteral("AM/PM");
            i += 5;
            continue;
        }
        if (startsWith(i, "a/p")) {
            out += QStringLiteral("A/P");
            i += 3;
            continue;
        }
        switch (c) {
        case U'y':
            out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        // Minutes stop at two letters, because longer runs of "m" spell out the month's name.
        case U'm':
            // Right after an hour "m" means minutes, in both notations.
            out += QString(afterHour ? std::min<qsizetype>(run, 2) : std::min<qsizetype>(run, 4), QLatin1Char('m'));
            break;
        case U'd':
            out += QString(std::min<qsizetype>(run, 4), QLatin1Char('d'));
            break;
        case U'h':
            out += run >= 2 ? QStringLiteral("hh") : QStringLiteral("h");
            break;
        case U'n':
            out += run >= 2 ? QStringLiteral("mm") : QStringLiteral("m");
            break;
        case U's':
            out += run >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
            break;
        case U'z':
            out += run >= 3 ? QStringLiteral("000") : QStringLiteral("0");
            break;
        case U'.':
            out += QString(run, QLatin1Char('.'));
            break;
        default:
            for (qsizetype k = 0; k < run; ++k)
                appendLiteral(out, f.at(i + k));
        }
        if (c == U'h')
            afterHour = true;
        else if (c < 0x80 && QChar(char16_t(c)).isLetter())
            afterHour = false;
        i += run;
    }
    return out;
}

// A time of day (a day number under 1) is told from a day of 1899 by its format: no year, no day.
bool isTimeOnly(const QString &ADisplayFormat)
{
    // Without a format nothing marks the value as a time, so the answer is no.
    return !ADisplayFormat.isEmpty() && !ADisplayFormat.contains(QLatin1Char('y'), Qt::CaseInsensitive)
        && !ADisplayFormat.contains(QLatin1Char('d'), Qt::CaseInsensitive);
}

// A format with only optional decimals ("#,##0.##") shows a whole number without the point;
// spreadsheets would keep the point, so such a number gets the format without decimals.
QString displayFormatFor(const QString &AFormat, double AValue)
{
    if (!AFormat.contains(QLatin1String(".#")))
        return AFormat;
    const QString f = AFormat.section(QLatin1Char(';'), 0, 0);
    const int dot = int(f.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return f;
    int end = dot + 1;
    while (end < f.size() && f.at(end) == QLatin1Char('#'))
        ++end;
    // A required 0 after the optional digits, as in "0.#0", shows for whole numbers too, so the
    // point is needed and the format stays.
    if (end == dot + 1 || (end < f.size() && f.at(end) == QLatin1Char('0')))
        return f;
    // With "#,##0.##" the scale is 100: 5 gives 500 on both sides and gets "#,##0", while 5.25
    // gives 525 against 500 and keeps its decimals. 5.001 also rounds to 500, so it loses the
    // point as well.
    const double scale = std::pow(10.0, end - dot - 1);
    if (std::round(AValue * scale) != std::round(AValue) * scale)
        return f;
    return f.left(dot) + f.mid(end);
}

// Makes the name acceptable to a spreadsheet: forbidden and control characters become "_", and
// apostrophes are taken off both ends one at a time. A name with nothing left becomes "Sheet1".
QString sheetBaseName(QString AName)
{
    static const QString bad = QStringLiteral("[]:*?/\\");
    for (QChar &c : AName)
        if (bad.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    AName = AName.trimmed();
    while (AName.startsWith(QLatin1Char('\'')) || AName.endsWith(QLatin1Char('\'')))
        AName = AName.startsWith(QLatin1Char('\'')) ? AName.mid(1) : AName.chopped(1);
    return AName.isEmpty() ? QStringLiteral("Sheet1") : AName;
}

// Fits the name into the 31 characters a sheet name may have by cutting the base, not the number:
// on sheet 12 of 20, "(12)" takes 4 and leaves 27 for the base. A single sheet gets no number.
QString sheetName(const QString &ABase, int AIndex, int ACount)
{
    const QString suffix = ACount <= 1 ? QString() : QStringLiteral("(%1)").arg(AIndex + 1);
    QString base = ABase.left(31 - suffix.size());
    // The cut may fall inside a surrogate pair; the half left over goes too.
    if (base.size() && base.back().isHighSurrogate())
        base.chop(1);
    return base + suffix;
}

// The text of a cell within the length a cell holds, not cutting a character in two.
QByteArray cellText(const QString &AText)
{
    if (AText.size() <= MaxCellText)
        return AText.toUtf8();
    int n = MaxCellText;
    if (AText.at(n - 1).isHighSurrogate())
        --n;
    return AText.left(n).toUtf8();
}

// Owns the workbook until Write closes it and hands out its formats. The formats belong to the
// workbook, so the cached pointers are valid only as long as Book is.
class TBook
{
public:
    lxw_workbook *Book = nullptr;

    ~TBook()
    {
        // Closing writes the file: a book left open is only freed.
        if (Book)
            lxw().lxw_workbook_free(Book);
    }

    // The cached format for a number format (empty: none) and weight.
    lxw_format *Format(const QString &ANumberFormat, bool ABold)
    {
        // A null format means the library's default, so plain cells need no format object.
        if (ANumberFormat.isEmpty() && !ABold)
            return nullptr;
        // The weight is part of the key, so the bold and plain variants of one number format stay
        // apart.
        const QString key = ANumberFormat + (ABold ? QStringLiteral("\n1") : QStringLiteral("\n0"));
        auto it = FFormats.constFind(key);
        if (it != FFormats.constEnd())
            return *it;
        lxw_format *f = lxw().workbook_add_format(Book);
        if (!ANumberFormat.isEmpty())
            lxw().format_set_num_format(f, ANumberFormat.toUtf8().constData());
        if (ABold)
            lxw().format_set_bold(f);
        FFormats.insert(key, f);
        return f;
    }

    // The value is needed because a format with optional decimals splits in two, with and without
    // the point; the chosen one is then converted and cached.
    lxw_format *NumberFormat(const QString &ADisplayFormat, double AValue, bool ABold)
    {
        if (ADisplayFormat.isEmpty())
            return Format(QString(), ABold);
        return Converted(displayFormatFor(ADisplayFormat, AValue), false, ABold);
    }

    lxw_format *DateFormat(const QString &ADisplayFormat, double ADay, bool ABold)
    {
        if (!ADisplayFormat.isEmpty())
            return Converted(ADisplayFormat, true, ABold);
        // The plain form of a date: the time only when there is one.
        if (ADay == std::floor(ADay))
            return Format(QStringLiteral("yyyy-mm-dd"), ABold);
        return Format(QStringLiteral("yyyy-mm-dd hh:mm:ss"), ABold);
    }

private:
    // By the display format itself: a long export converts each format once.
    lxw_format *Converted(const QString &ADisplayFormat, bool ADate, bool ABold)
    {
        // Indexes 0 and 1 are for numbers, 2 and 3 for dates, the odd ones bold. The kinds are
        // kept apart because one string converts differently for each: "m" is an escaped letter in
        // a number format and a month in a date format.
        QHash<QString, lxw_format *> &cache = FConverted[(ADate ? 2 : 0) + (ABold ? 1 : 0)];
        auto it = cache.constFind(ADisplayFormat);
        if (it == cache.constEnd())
            it = cache.insert(ADisplayFormat, Format(TExportXlsx::SpreadsheetFormat(ADisplayFormat, ADate), ABold));
        return *it;
    }

    QHash<QString, lxw_format *> FFormats;
    QHash<QString, lxw_format *> FConverted[4];
};

// Tries number, then date, then text. A value that is not finite or a date out of range falls
// through to its text, and an empty text writes no cell. With the format "hh:nn", 0.5 becomes a
// time cell showing 12:00; with "yyyy-mm-dd" it is written as text.
lxw_error writeCell(TBook &ABook, lxw_worksheet *ASheet, int ARow, int ACol, const TExportCell &ACell,
    const QString &AFormat, bool ABold)
{
    if (ACell.IsNumber && std::isfinite(ACell.Number))
        return lxw().worksheet_write_number(
            ASheet, lxw_row_t(ARow), lxw_col_t(ACol), ACell.Number, ABook.NumberFormat(AFormat, ACell.Number, ABold));
    // Day 2958465 is 9999-12-31, the last date a spreadsheet can show.
    if (ACell.IsDate && std::isfinite(ACell.Number) && ACell.Number < 2958466
        && (ACell.Number >= FirstPlainDay || (ACell.Number >= 0 && ACell.Number < 1 && isTimeOnly(AFormat))))
        return lxw().worksheet_write_number(
            ASheet, lxw_row_t(ARow), lxw_col_t(ACol), ACell.Number, ABook.DateFormat(AFormat, ACell.Number, ABold));
    if (ACell.Text.isEmpty())
        return LXW_NO_ERROR;
    return lxw().worksheet_write_string(
        ASheet, lxw_row_t(ARow), lxw_col_t(ACol), cellText(ACell.Text).constData(), ABook.Format(QString(), ABold));
}

// Copies in pieces of 1 MiB, so a large book is not held in memory whole. An empty chunk can mean
// the end or a read error, and the last line tells the two apart.
bool copyInto(const QString &APath, QIODevice *AOut)
{
    QFile in(APath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty())
        if (AOut->write(chunk) != chunk.size())
            return false;
    return in.atEnd() && in.error() == QFileDevice::NoError;
}
} // namespace

QString TExportXlsx::SpreadsheetFormat(const QString &ADisplayFormat, bool ADate)
{
    return ADate ? dateFormat(ADisplayFormat) : numberFormat(ADisplayFormat);
}

// Stops at the first failure; the destructors then free the unfinished book and remove the
// temporary folder. Failures before the final copy set AErrorText, the copy itself does not. An
// ARowsPerSheet below 1 counts as 1.
bool TExportXlsx::Write(
    const TExportSource &ASource, QIODevice *AOut, const QString &ASheetName, QString *AErrorText, int ARowsPerSheet)
{
    auto fail = [&](const QString &AWhy) {
        if (AErrorText)
            *AErrorText = AWhy;
        return false;
    };
    QString why;
    if (!TXlsxWriterLibrary::Get(&why))
        return fail(why);
    const QTemporaryDir work(QDir::tempPath() + QStringLiteral("/miniapps-xlsx-XXXXXX"));
    const QString workFailure = QStringLiteral("生成 xlsx 工作簿失败：临时文件夹 %1 空间不足或无法写入。")
                                    .arg(QDir::toNativeSeparators(QDir::tempPath()));
    if (!work.isValid())
        return fail(workFailure);

    // options.tmpdir points into this array, so it is a named variable that outlives the book and
    // not a temporary.
    const QByteArray tmpDir = QFile::encodeName(work.path());
    const QString bookPath = work.filePath(QStringLiteral("book.xlsx"));
    lxw_workbook_options options {};
    // Rows go to the disk as they are written, so a long export holds little memory.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char *>(tmpDir.constData());
    TBook book;
    book.Book = lxw().workbook_new_opt(QFile::encodeName(bookPath).constData(), &options);
    if (!book.Book)
        return fail(workFailure);

    const int cols = std::min(ASource.ColumnCount(), MaxColumns);
    QStringList formats, footerFormats;
    for (int c = 0; c < cols; ++c) {
        formats << ASource.DisplayFormat(c);
        footerFormats << ASource.FooterDisplayFormat(c);
    }
    lxw_format *caption = lxw().workbook_add_format(book.Book);
    lxw().format_set_bold(caption);
    lxw().format_set_align(caption, LXW_ALIGN_CENTER);

    const int perSheet = std::max(1, ARowsPerSheet);
    const int rows = ASource.RowCount();
    const bool footer = ASource.HasFooter();
    // The footer needs a row of its own on the last sheet.
    const int sheetCount = std::max(1, int((qint64(rows) + (footer ? 1 : 0) + perSheet - 1) / perSheet));
    const QString base = sheetBaseName(ASheetName);
    lxw_error err = LXW_NO_ERROR;
    for (int s = 0; s < sheetCount && !err; ++s) {
        QByteArray name = sheetName(base, s, sheetCount).toUtf8();
        // A name the library still refuses is replaced by a numbered one instead of failing the
        // export.
        if (lxw().workbook_validate_sheet_name(book.Book, name.constData()) != LXW_NO_ERROR)
            name = QStringLiteral("Sheet%1").arg(s + 1).toUtf8();
        lxw_worksheet *sheet = lxw().workbook_add_worksheet(book.Book, name.constData());
        if (!sheet)
            return fail(workFailure);
        for (int c = 0; c < cols && !err; ++c)
            err = lxw().worksheet_set_column_pixels(
                sheet, lxw_col_t(c), lxw_col_t(c), uint32_t(std::clamp(ASource.ColumnWidth(c), 8, 1790)), nullptr);
        lxw().worksheet_freeze_panes(sheet, 1, 0);
        for (int c = 0; c < cols && !err; ++c)
            err = lxw().worksheet_write_string(
                sheet, 0, lxw_col_t(c), cellText(ASource.Caption(c)).constData(), caption);
        const int first = s * perSheet;
        // Comes to 0 when the last sheet is there just for the footer.
        const int count = std::clamp(rows - first, 0, perSheet);
        // With constant_memory a finished row has left memory, so rows go out strictly downwards:
        // captions in row 0, data from row 1, the footer last.
        for (int r = 0; r < count && !err; ++r)
            for (int c = 0; c < cols && !err; ++c)
                err = writeCell(book, sheet, r + 1, c, ASource.Cell(first + r, c), formats.at(c), false);
        if (footer && s + 1 == sheetCount)
            for (int c = 0; c < cols && !err; ++c)
                err = writeCell(book, sheet, count + 1, c, ASource.FooterCell(c), footerFormats.at(c), true);
    }
    if (err)
        return fail(QStringLiteral("生成 xlsx 工作簿失败（错误码 %1）。").arg(int(err)));
    // workbook_close frees the workbook even when it fails, so Book is cleared before the result
    // is checked; otherwise the destructor would free it a second time.
    err = lxw().workbook_close(book.Book);
    book.Book = nullptr;
    if (err)
        return fail(workFailure);
    return copyInto(bookPath, AOut);
}
