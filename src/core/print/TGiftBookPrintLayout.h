#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One gift on the printed book.
struct TGiftBookPrintEntry
{
    QString FriendName;
    QString Reason;
    qint64 Money = 0; // yuan
    QDate Date;
    QString Remark;
};

// An entry's place on a page: Position counts the columns of the register from the right
// edge, the lines of the table from the top; Span is the room it takes there.
struct TGiftBookPrintSlot
{
    int Entry = 0;
    int Position = 0;
    int Span = 1;

    bool operator==(const TGiftBookPrintSlot &) const = default;
};

struct TGiftBookPrintPage
{
    int PageNo = 0; // 1-based in the whole document (the register's title page is page 1)
    QList<TGiftBookPrintSlot> Slots;
    qint64 PageTotal = 0;
    int PageCount = 0; // entries on the page
};

// Which entry goes on which page and where, the page totals and the grand total of a printed
// gift book; no painting, so the same pages come out on the printer and in the PDF.
class TGiftBookPrintLayout
{
public:
    // The customary register: one guest a column, right to left, after a title page.
    static constexpr int RegisterColumnsPerPage = 12;
    static constexpr int RegisterFirstPageNo = 2;
    // A name longer than this many characters continues in the next column of the same guest,
    // in up to RegisterMaxNameColumns columns (then the characters get smaller).
    static constexpr int RegisterNameCharsPerColumn = 8;
    static constexpr int RegisterMaxNameColumns = 3;
    // The table: lines of fixed height; an entry whose texts wrap takes more lines.
    static constexpr int TableLinesPerPage = 30;
    static constexpr int TableFirstPageNo = 1;

    // Fills pages of ACapacity in order; ASpans[i] is the room of entry i (clamped to 1 ..
    // ACapacity; a missing span counts 1). No entries: no pages.
    static QList<TGiftBookPrintPage> Paginate(
        const QList<TGiftBookPrintEntry> &AEntries, const QList<int> &ASpans, int ACapacity, int AFirstPageNo);
    // The register's pages: each guest's span from the length of the name.
    static QList<TGiftBookPrintPage> RegisterPages(const QList<TGiftBookPrintEntry> &AEntries);

    static qint64 GrandTotal(const QList<TGiftBookPrintEntry> &AEntries);
    // "壹仟贰佰元整"
    static QString MoneyInCapitals(qint64 AYuan);
    // "1,200元"
    static QString MoneyInDigits(qint64 AYuan);
    // "2025年10月1日", or "2025年10月1日至2025年10月3日" for entries of several days; empty
    // without dates.
    static QString DateRangeText(const QList<TGiftBookPrintEntry> &AEntries);
    static QString DateText(const QDate &ADate);
    // The name in vertical runs for the register's columns (see RegisterNameCharsPerColumn).
    static QStringList NameColumns(const QString &AName);
};
