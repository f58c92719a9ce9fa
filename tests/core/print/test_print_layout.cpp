// Where the gifts go on the printed pages, the totals and the texts around them.
#include "core/print/TGiftBookPrintLayout.h"

#include <QtTest>

namespace {
// Entries with money 100, 200, 300, ... in order.
QList<TGiftBookPrintEntry> entries(int ACount)
{
    QList<TGiftBookPrintEntry> list;
    for (int i = 0; i < ACount; ++i) {
        TGiftBookPrintEntry e;
        // These names have at most four characters for the counts used here, so each takes a
        // single column unless a test sets a longer name.
        e.FriendName = QStringLiteral("宾客%1").arg(i);
        e.Money = 100 * (i + 1);
        list.append(e);
    }
    return list;
}

// "page:entry@position+span ... =page total" for each page, pages joined by " | ".
QString describe(const QList<TGiftBookPrintPage> &APages)
{
    QStringList pages;
    for (const TGiftBookPrintPage &p : APages) {
        QStringList places;
        for (const TGiftBookPrintSlot &s : p.Slots)
            places << QStringLiteral("%1@%2+%3").arg(s.Entry).arg(s.Position).arg(s.Span);
        // The number after the slash is the count of entries on the page. "2:0@0+1 1@1+1=300/2" is
        // page 2 with entries 0 and 1 in one column each.
        pages << QStringLiteral("%1:%2=%3/%4")
                     .arg(p.PageNo)
                     .arg(places.join(QLatin1Char(' ')))
                     .arg(p.PageTotal)
                     .arg(p.PageCount);
    }
    return pages.join(QStringLiteral(" | "));
}
} // namespace

// Compares computed page layouts and texts without printing anything. Entries get distinct
// amounts, so a page total shows which of them landed on the page.
class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void paginate_data();
    void paginate();
    void registerPagesFollowNames();
    void nameColumns_data();
    void nameColumns();
    void texts();
};

void TestPrintLayout::paginate_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("spans");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<QString>("expected");
    // Without entries there are no pages, not one empty page.
    QTest::newRow("nothing") << 0 << QList<int> {} << 3 << 1 << QString();
    QTest::newRow("one full page") << 3 << QList<int> { 1, 1, 1 } << 3 << 2 << u"2:0@0+1 1@1+1 2@2+1=600/3"_qs;
    QTest::newRow("one over") << 4 << QList<int> { 1, 1, 1, 1 } << 3 << 2
                              << u"2:0@0+1 1@1+1 2@2+1=600/3 | 3:3@0+1=400/1"_qs;
    // One of the three columns is still free, but an entry is never split between pages. It starts
    // the next page at position 0 and the free column stays empty.
    QTest::newRow("wide entry to the next page")
        << 3 << QList<int> { 1, 1, 2 } << 3 << 1 << u"1:0@0+1 1@1+1=300/2 | 2:2@0+2=300/1"_qs;
    // A span of 9 is cut to the capacity of 3, since it would fit on no page. It fills page 1
    // alone.
    QTest::newRow("too wide is one page") << 2 << QList<int> { 9, 1 } << 3 << 1 << u"1:0@0+3=100/1 | 2:1@0+1=200/1"_qs;
    // The list has one span, 0, for three entries. That one and the two missing ones each count as
    // one column, so two entries fit on the first page.
    QTest::newRow("missing and zero spans count one")
        << 3 << QList<int> { 0 } << 2 << 1 << u"1:0@0+1 1@1+1=300/2 | 2:2@0+1=300/1"_qs;
}

void TestPrintLayout::paginate()
{
    QFETCH(int, count);
    QFETCH(QList<int>, spans);
    QFETCH(int, capacity);
    QFETCH(int, firstPage);
    QFETCH(QString, expected);
    const QList<TGiftBookPrintEntry> list = entries(count);
    const QList<TGiftBookPrintPage> pages = TGiftBookPrintLayout::Paginate(list, spans, capacity, firstPage);
    QCOMPARE(describe(pages), expected);
    // The page totals must add up to the grand total, which shows that paging neither loses an
    // entry nor counts one twice.
    qint64 sum = 0;
    for (const TGiftBookPrintPage &p : pages)
        sum += p.PageTotal;
    QCOMPARE(sum, TGiftBookPrintLayout::GrandTotal(list));
}

void TestPrintLayout::registerPagesFollowNames()
{
    // Twelve columns a page after the title page; a nine-character name takes two columns.
    QList<TGiftBookPrintEntry> list = entries(12);
    // The eleven short names take columns 0 to 10. One column is left, but this name needs two, so
    // it moves to page 3.
    list[11].FriendName = QStringLiteral("欧阳一二三四五六七");
    const QList<TGiftBookPrintPage> pages = TGiftBookPrintLayout::RegisterPages(list);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(0).PageNo, 2);
    QCOMPARE(pages.at(0).Slots.size(), 11);
    QCOMPARE(pages.at(0).Slots.last(), (TGiftBookPrintSlot { 10, 10, 1 }));
    QCOMPARE(pages.at(1).PageNo, 3);
    QCOMPARE(pages.at(1).Slots, (QList<TGiftBookPrintSlot> { { 11, 0, 2 } }));
    // 100 + 200 + ... + 1100 is 6600; the twelfth entry brings its 1200 to the next page.
    QCOMPARE(pages.at(0).PageTotal, 6600);
    QCOMPARE(pages.at(1).PageTotal, 1200);
}

void TestPrintLayout::nameColumns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("columns");
    // An empty name still gives one column, so a caller always has a first column to draw.
    QTest::newRow("empty") << QString() << QStringList { QString() };
    QTest::newRow("short") << u"张三"_qs << QStringList { u"张三"_qs };
    QTest::newRow("eight") << u"一二三四五六七八"_qs << QStringList { u"一二三四五六七八"_qs };
    // Eight characters are the most for one column. Nine are shared out with the larger part
    // first: 5 and 4.
    QTest::newRow("nine in two") << u"一二三四五六七八九"_qs << QStringList { u"一二三四五"_qs, u"六七八九"_qs };
    QTest::newRow("thirty in three") << QString(30, QChar(0x674E))
                                     << QStringList { QString(10, QChar(0x674E)), QString(10, QChar(0x674E)),
                                            QString(10, QChar(0x674E)) };
    // Three columns are the limit, so they grow longer: 100 divided by 3 and rounded up is 34,
    // which leaves 32 for the last.
    QTest::newRow("long stays in three") << QString(100, QChar(0x738B))
                                         << QStringList { QString(34, QChar(0x738B)), QString(34, QChar(0x738B)),
                                                QString(32, QChar(0x738B)) };
    // A character outside the basic plane is not cut in two.
    const QString rare = QString::fromUcs4(U"𠀋");
    // The text has nine characters in ten UTF-16 units. The second column gets three characters
    // and the whole pair.
    QTest::newRow("surrogates") << QString(9, QChar(0x5F20)).left(8) + rare
                                << QStringList { u"张张张张张"_qs, u"张张张"_qs + rare };
}

void TestPrintLayout::nameColumns()
{
    QFETCH(QString, name);
    QFETCH(QStringList, columns);
    QCOMPARE(TGiftBookPrintLayout::NameColumns(name), columns);
}

void TestPrintLayout::texts()
{
    QCOMPARE(TGiftBookPrintLayout::MoneyInCapitals(1888), u"壹仟捌佰捌拾捌元整"_qs);
    // The empty thousands and hundreds together give a single 零, and the zero at the end gives
    // none.
    QCOMPARE(TGiftBookPrintLayout::MoneyInCapitals(10010), u"壹万零壹拾元整"_qs);
    QCOMPARE(TGiftBookPrintLayout::MoneyInDigits(34192), u"34,192元"_qs);
    QCOMPARE(TGiftBookPrintLayout::MoneyInDigits(600), u"600元"_qs);

    QList<TGiftBookPrintEntry> list = entries(3);
    // No entry has a date yet, so the text is empty.
    QCOMPARE(TGiftBookPrintLayout::DateRangeText(list), QString());
    list[0].Date = QDate(2026, 10, 2);
    list[2].Date = QDate(2026, 10, 2);
    // The middle entry has no date and is passed over. Both others have the same day, so it is
    // written once and not as a range.
    QCOMPARE(TGiftBookPrintLayout::DateRangeText(list), u"2026年10月2日"_qs);
    // The earliest date is now in the middle of the list, so the range has to come from the
    // smallest and largest date, not from the first and last entry.
    list[1].Date = QDate(2026, 9, 30);
    QCOMPARE(TGiftBookPrintLayout::DateRangeText(list), u"2026年9月30日至2026年10月2日"_qs);
}

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "test_print_layout.moc"
