/*
 * Distributes the gifts of a book over printed pages and formats the texts that go on them. For
 * the register, RegisterPages takes each guest's room from the number of columns NameColumns
 * gives, and Paginate then fills the pages in list order. Nothing is kept between calls, so
 * results depend on the arguments alone. Slots refer to entries by index, so the entry list must
 * stay unchanged while its pages are in use.
 */
#include "core/print/TGiftBookPrintLayout.h"

#include "core/saymoney/TxMoney.h"

#include <QLocale>
#include <algorithm>

// An entry is never split over two pages. With capacity 12 and spans 10, 3, 2, entry 0 takes
// positions 0 to 9; entry 1 would end at 13, so it opens the next page at 0, and entry 2 follows
// at 3.
QList<TGiftBookPrintPage> TGiftBookPrintLayout::Paginate(
    const QList<TGiftBookPrintEntry> &AEntries, const QList<int> &ASpans, int ACapacity, int AFirstPageNo)
{
    QList<TGiftBookPrintPage> pages;
    // A capacity below 1 would put the upper bound of the clamp under its lower bound, which
    // std::clamp does not allow.
    const int capacity = std::max(1, ACapacity);
    int used = capacity; // no page open yet
    for (int i = 0; i < AEntries.size(); ++i) {
        const int span = std::clamp(i < ASpans.size() ? ASpans.at(i) : 1, 1, capacity);
        // A span is at least 1, so the full starting value makes the first entry open a page
        // before pages.last() is used.
        if (used + span > capacity) {
            TGiftBookPrintPage page;
            page.PageNo = AFirstPageNo + int(pages.size());
            pages.append(page);
            used = 0;
        }
        TGiftBookPrintPage &page = pages.last();
        page.Slots.append({ i, used, span });
        page.PageTotal += AEntries.at(i).Money;
        ++page.PageCount;
        used += span;
    }
    return pages;
}

QList<TGiftBookPrintPage> TGiftBookPrintLayout::RegisterPages(const QList<TGiftBookPrintEntry> &AEntries)
{
    QList<int> spans;
    spans.reserve(AEntries.size());
    for (const TGiftBookPrintEntry &e : AEntries)
        spans.append(int(NameColumns(e.FriendName).size()));
    return Paginate(AEntries, spans, RegisterColumnsPerPage, RegisterFirstPageNo);
}

qint64 TGiftBookPrintLayout::GrandTotal(const QList<TGiftBookPrintEntry> &AEntries)
{
    qint64 total = 0;
    for (const TGiftBookPrintEntry &e : AEntries)
        total += e.Money;
    return total;
}

QString TGiftBookPrintLayout::MoneyInCapitals(qint64 AYuan)
{
    // A double holds whole yuan exactly up to 2^53.
    return TxMoney::MoneyToBigChs(double(AYuan));
}

QString TGiftBookPrintLayout::MoneyInDigits(qint64 AYuan)
{
    // The locale is fixed, so the digit grouping does not follow the system settings.
    return QLocale(QLocale::Chinese, QLocale::China).toString(AYuan) + QStringLiteral("元");
}

QString TGiftBookPrintLayout::DateText(const QDate &ADate)
{
    if (!ADate.isValid())
        return QString();
    return QStringLiteral("%1年%2月%3日").arg(ADate.year()).arg(ADate.month()).arg(ADate.day());
}

QString TGiftBookPrintLayout::DateRangeText(const QList<TGiftBookPrintEntry> &AEntries)
{
    QDate first, last;
    for (const TGiftBookPrintEntry &e : AEntries) {
        // Entries without a date do not widen the range.
        if (!e.Date.isValid())
            continue;
        if (!first.isValid() || e.Date < first)
            first = e.Date;
        if (!last.isValid() || e.Date > last)
            last = e.Date;
    }
    if (!first.isValid())
        return QString();
    if (first == last)
        return DateText(first);
    return DateText(first) + QStringLiteral("至") + DateText(last);
}

QStringList TGiftBookPrintLayout::NameColumns(const QString &AName)
{
    // Whole characters: a character outside the basic plane is two code units.
    QStringList chars;
    for (int i = 0; i < AName.size(); ++i) {
        const int n = (AName.at(i).isHighSurrogate() && i + 1 < AName.size()) ? 2 : 1;
        chars.append(AName.mid(i, n));
        i += n - 1;
    }
    // An empty name still yields one empty column, so the guest keeps a place in the register.
    if (chars.isEmpty())
        return { QString() };
    // Rounded up, then capped: 9 characters need 2 columns, 17 need 3, and 30 would need 4 but get
    // 3.
    const int columns = std::min(
        RegisterMaxNameColumns, int((chars.size() + RegisterNameCharsPerColumn - 1) / RegisterNameCharsPerColumn));
    // Spreads the characters evenly instead of filling the first column: 9 characters in 2 columns
    // become 5 and 4, not 8 and 1. With the cap reached, 30 characters give 10 in each column.
    const int perColumn = int((chars.size() + columns - 1) / columns);
    QStringList result;
    for (int i = 0; i < chars.size(); i += perColumn)
        result.append(chars.mid(i, perColumn).join(QString()));
    return result;
}
