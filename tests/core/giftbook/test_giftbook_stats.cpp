// The figures of the statistics charts on a real book with records over several years,
// reasons and groups, against sums the test makes itself from the rows it wrote.
#include "TestDatabase.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/giftbook/T006StatsModel.h"
#include "core/groups/TGroupList.h"

#include <QMap>
#include <QtTest>

#include <memory>

namespace {
using TChart = T006StatsModel::TChart;

// One gift record as the test writes it. The same rows go into the book and into expected(), so
// both sides start from equal data.
struct TRow
{
    int FriendID;
    bool IsIn;
    QString Reason;
    int Money;
    QDate Day;
};

// The friends and the first-level group each counts for. Friend 3 is in the second-level
// group 9 under group 1, friend 5 in no group, friend 6 in a group that does not exist;
// friend 7 was deleted and friend 0 is "no friend": all four count under "(无)".
const QMap<int, QString> FirstLevelOfFriend = {
    { 0, QStringLiteral("(无)") },
    { 1, QStringLiteral("男方亲戚") },
    { 2, QStringLiteral("男方同学") },
    { 3, QStringLiteral("男方亲戚") },
    { 4, QStringLiteral("女方亲戚") },
    { 5, QStringLiteral("(无)") },
    { 6, QStringLiteral("(无)") },
    { 7, QStringLiteral("(无)") },
};

// 240 records over 2019, 2020, 2022 and 2023 (none in 2021), five reasons and none.
QList<TRow> makeRows()
{
    // Indexed by i % 8, so each friend gets 30 of the 240 records. Friends 7 and 0 are included
    // although seed() creates no such friends.
    static const QList<int> friends = { 1, 2, 3, 4, 5, 6, 7, 0 };
    static const QStringList reasons = { "结婚", "满月", "乔迁", "生日", "寿宴", "" };
    // Since i % 8 also fixes i % 4, all records of a friend fall into one year. 2020 has just
    // friends 2 and 6, so its group chart shows 男方同学 and (无).
    static const QList<int> years = { 2019, 2020, 2022, 2023 };
    QList<TRow> rows;
    // Fixed arithmetic instead of random numbers keeps a failure repeatable. For i = 1: friend 2,
    // received, no reason, 100 * (1 + 13) = 1400, on 2020-12-04. Days stop at 28, so the date is
    // valid in any month, and money runs from 100 to 2000.
    for (int i = 1; i <= 240; ++i)
        rows.append({ friends[i % 8], (i * 7) % 3 != 0, reasons[(i * 5) % 6], 100 * (1 + (i * 13) % 20),
            QDate(years[i % 4], 1 + (i * 11) % 12, 1 + (i * 3) % 28) });
    return rows;
}

// The test's own adding-up, kept apart from the model so that a mistake there cannot cancel itself
// out.
struct TSums
{
    int InCount = 0, OutCount = 0;
    qint64 InMoney = 0, OutMoney = 0;
    // The conditional picks the variable itself, not a copy, so the addition changes the chosen
    // side.
    void Add(const TRow &ARow)
    {
        (ARow.IsIn ? InCount : OutCount) += 1;
        (ARow.IsIn ? InMoney : OutMoney) += ARow.Money;
    }
    // Must keep the same format as texts(), because the two results are compared as strings.
    QString Text(const QString &ACaption) const
    {
        return QStringLiteral("%1:%2/%3/%4/%5").arg(ACaption).arg(InCount).arg(InMoney).arg(OutCount).arg(OutMoney);
    }
};

QStringList texts(const QList<T006StatsBar> &ABars)
{
    QStringList list;
    for (const T006StatsBar &b : ABars)
        list << QStringLiteral("%1:%2/%3/%4/%5")
                    .arg(b.Caption)
                    .arg(b.InCount)
                    .arg(b.InMoney)
                    .arg(b.OutCount)
                    .arg(b.OutMoney);
    return list;
}

// What each chart must show, summed here from the rows.
QStringList expected(const QList<TRow> &ARows, TChart AChart, int AYear)
{
    // For the charts by reason and group AYear 0 means all years. The chart by year ignores AYear,
    // and the one by month needs a real year.
    QStringList list;
    switch (AChart) {
    case TChart::ByYear:
        // The bounds are those of makeRows(). 2021 has no records but still gets a bar of zeros.
        for (int year = 2019; year <= 2023; ++year) {
            TSums s;
            for (const TRow &r : ARows)
                if (r.Day.year() == year)
                    s.Add(r);
            list << s.Text(QStringLiteral("%1年").arg(year));
        }
        break;
    case TChart::ByMonth:
        // Twelve entries whatever the data: the records of 2019 lie in months 1, 5 and 9, and the
        // other nine months must show zeros.
        for (int month = 1; month <= 12; ++month) {
            TSums s;
            for (const TRow &r : ARows)
                if (r.Day.year() == AYear && r.Day.month() == month)
                    s.Add(r);
            list << s.Text(QStringLiteral("%1月").arg(month));
        }
        break;
    case TChart::ByReason: {
        // Only reasons that occur get an entry, so unlike months and years there are no bars of
        // zeros.
        QMap<QString, TSums> sums;
        for (const TRow &r : ARows)
            if (AYear == 0 || r.Day.year() == AYear)
                sums[r.Reason.isEmpty() ? QStringLiteral("(无)") : r.Reason].Add(r);
        QStringList captions = sums.keys();
        // Larger total of both directions first, then more records, then the caption. The last
        // step settles ties, so the order is fully determined. The captions come from the keys of
        // the map, so sums[a] adds no entry.
        std::sort(captions.begin(), captions.end(), [&](const QString &a, const QString &b) {
            const TSums &x = sums[a], &y = sums[b];
            if (x.InMoney + x.OutMoney != y.InMoney + y.OutMoney)
                return x.InMoney + x.OutMoney > y.InMoney + y.OutMoney;
            if (x.InCount + x.OutCount != y.InCount + y.OutCount)
                return x.InCount + x.OutCount > y.InCount + y.OutCount;
            return a < b;
        });
        for (const QString &c : captions)
            list << sums[c].Text(c);
        break;
    }
    case TChart::ByGroup:
        // The order of the group tree, then "(无)".
        for (const QString &group : QStringList { "男方亲戚", "男方同学", "女方亲戚", "(无)" }) {
            TSums s;
            // A group without records in the chosen year is left out, which is not the same as a
            // group whose sums are zero.
            bool any = false;
            for (const TRow &r : ARows)
                if ((AYear == 0 || r.Day.year() == AYear) && FirstLevelOfFriend.value(r.FriendID) == group) {
                    s.Add(r);
                    any = true;
                }
            if (any)
                list << s.Text(group);
        }
        break;
    }
    return list;
}
} // namespace

class TestGiftbookStats : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void figuresMatchTheRows_data();
    void figuresMatchTheRows();
    void yearsRunFromFirstToLastWithGapsShown();
    void deletedFriendCountsUnderNone();
    void emptyBook();

private:
    // Writes the friends and the rows of makeRows() and keeps the rows in FRows. Stops at the
    // first failure and returns false.
    bool seed();
    std::unique_ptr<TestDatabase> FDb;
    // What seed() wrote, as the source for expected(). Empty in tests that write their own
    // records.
    QList<TRow> FRows;
};

void TestGiftbookStats::init()
{
    FDb = std::make_unique<TestDatabase>(TestDatabase::Setup::Globals);
    QVERIFY(FDb->IsOpen());
    // Inserted before the groups are loaded, so that GroupList knows group 9 as a child of group
    // 1.
    QVERIFY(FDb->Exec(QStringLiteral("insert into t_006_Group (GroupID, GroupName, CategoryID, ParentGroupID) "
                                     "values (9, '堂亲', 1, 1)")));
    QVERIFY(GroupList->LoadRecords_All());
}

void TestGiftbookStats::cleanup()
{
    FDb.reset();
    FRows.clear();
}

bool TestGiftbookStats::seed()
{
    // The second argument is the group: 9 is the child group, 0 is no group and 77 does not exist.
    // Friend 7 is left out on purpose to act as deleted.
    const bool friends = FDb->AddFriend(1, 1, QStringLiteral("张大伯"))
        && FDb->AddFriend(2, 2, QStringLiteral("李同学")) && FDb->AddFriend(3, 9, QStringLiteral("王阿姨"))
        && FDb->AddFriend(4, 5, QStringLiteral("Tom 陈")) && FDb->AddFriend(5, 0, QStringLiteral("赵四"))
        && FDb->AddFriend(6, 77, QStringLiteral("钱五"));
    if (!friends)
        return false;
    FRows = makeRows();
    for (int i = 0; i < FRows.size(); ++i) {
        const TRow &r = FRows[i];
        if (!FDb->AddRecord(i + 1, r.FriendID, r.IsIn, r.Reason, r.Money, r.Day))
            return false;
    }
    return true;
}

void TestGiftbookStats::figuresMatchTheRows_data()
{
    // The enum travels as int, so it needs no registration as a meta type; the test casts it back.
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("year");
    QTest::newRow("years") << int(TChart::ByYear) << 0;
    QTest::newRow("months of 2022") << int(TChart::ByMonth) << 2022;
    QTest::newRow("months of 2019") << int(TChart::ByMonth) << 2019;
    // Even a year without records must give twelve bars.
    QTest::newRow("months of 2021 (none)") << int(TChart::ByMonth) << 2021;
    QTest::newRow("reasons") << int(TChart::ByReason) << 0;
    QTest::newRow("reasons of 2023") << int(TChart::ByReason) << 2023;
    QTest::newRow("groups") << int(TChart::ByGroup) << 0;
    QTest::newRow("groups of 2020") << int(TChart::ByGroup) << 2020;
}

void TestGiftbookStats::figuresMatchTheRows()
{
    QFETCH(int, chart);
    QFETCH(int, year);
    // Needed for each data row, since init() hands every one of them a new book.
    QVERIFY(seed());
    const T006StatsModel model(GroupList);
    const QList<T006StatsBar> bars = model.Load(TChart(chart), year);
    // Compares the captions, figures and order of the bars in one go.
    QCOMPARE(texts(bars), expected(FRows, TChart(chart), year));

    // The records each bar lists are exactly the ones it sums.
    for (const T006StatsBar &bar : bars)
        for (bool isIn : { true, false }) {
            // Gives the condition and its parameters for one half of a bar, received or given, as
            // a list of records would need them.
            const T006StatsWhere w = model.RecordsWhere(TChart(chart), bar, isIn, year);
            // AnyDB is shared and keeps its text and parameters, so it must be emptied before the
            // next statement is put together.
            AnyDB->ClearSqlTextAndParams();
            AnyDB->AddSqlText(
                QStringLiteral("select count(*), coalesce(sum(Money), 0) from t_006_RedPacket_InOut where ")
                + w.Condition);
            for (const auto &p : w.Params)
                AnyDB->AddWhereParam(p.first, p.second);
            // The sum over no rows is null in SQL; the coalesce turns it into 0, so bars without
            // records can be compared too.
            QVariant count, money;
            QVERIFY2(AnyDB->DoSelect_ScalarVariant(count, money), qPrintable(w.Condition));
            QCOMPARE(count.toInt(), isIn ? bar.InCount : bar.OutCount);
            QCOMPARE(money.toLongLong(), isIn ? bar.InMoney : bar.OutMoney);
        }
}

void TestGiftbookStats::yearsRunFromFirstToLastWithGapsShown()
{
    QVERIFY(FDb->AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(FDb->AddRecord(1, 1, true, QStringLiteral("结婚"), 800, QDate(2018, 10, 1)));
    QVERIFY(FDb->AddRecord(2, 1, false, QStringLiteral("乔迁"), 500, QDate(2021, 12, 31)));
    QVERIFY(FDb->AddRecord(3, 1, false, QStringLiteral("满月"), 300, QDate(2021, 1, 1)));
    const T006StatsModel model(GroupList);
    // The records of 2021 lie on its first and last day, so both ends of the year count: 500 + 300
    // = 800 given in two records.
    QCOMPARE(texts(model.ByYear()),
        QStringList({ "2018年:1/800/0/0", "2019年:0/0/0/0", "2020年:0/0/0/0", "2021年:0/0/2/800" }));
    // 800 received and 500 + 300 given cancel out, while the number of records still adds up to 3.
    const T006StatsBar total = T006StatsModel::Totals(model.ByYear());
    QCOMPARE(total.Balance(), 0);
    QCOMPARE(total.Count(), 3);
    // Index 11 is December, as the list starts with January at 0. The false asks for the given
    // side, hence "发红包" in the caption.
    const T006StatsWhere w = model.RecordsWhere(TChart::ByMonth, model.ByMonth(2021)[11], false, 2021);
    QCOMPARE(w.Caption, QStringLiteral("2021年12月 发红包"));

    // A day mistyped a century off does not fill the chart with empty years.
    QVERIFY(FDb->AddRecord(4, 1, true, QStringLiteral("结婚"), 100, QDate(1921, 10, 1)));
    // With 1921 in the book the gaps are no longer filled at all: 2019 and 2020 disappear as well,
    // not just the years before 2018.
    QCOMPARE(texts(model.ByYear()), QStringList({ "1921年:1/100/0/0", "2018年:1/800/0/0", "2021年:0/0/2/800" }));
}

void TestGiftbookStats::deletedFriendCountsUnderNone()
{
    QVERIFY(FDb->AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(FDb->AddRecord(1, 1, true, QStringLiteral("结婚"), 800, QDate(2023, 5, 1)));
    QVERIFY(FDb->AddRecord(2, 7, true, QStringLiteral("结婚"), 1000, QDate(2023, 6, 1))); // friend 7 was deleted
    QVERIFY(FDb->AddRecord(3, 0, false, QStringLiteral(""), 400, QDate(2023, 7, 1)));
    const T006StatsModel model(GroupList);
    // The 1000 of deleted friend 7 and the 400 of friend 0 meet in one bar, so no money of the
    // book is lost from the chart.
    QCOMPARE(texts(model.ByGroup()), QStringList({ "男方亲戚:1/800/0/0", "(无):1/1000/1/400" }));
    // The reason 结婚 comes first with 1800 against 400. An empty reason gets the same caption as a
    // missing group.
    QCOMPARE(texts(model.ByReason()), QStringList({ "结婚:2/1800/0/0", "(无):0/0/1/400" }));
    // The caption names the chart, the bar, the year and the direction.
    QCOMPARE(model.RecordsWhere(TChart::ByGroup, model.ByGroup().last(), true, 2023).Caption,
        QStringLiteral("分组：(无)（2023年） 收红包"));
}

void TestGiftbookStats::emptyBook()
{
    // Years, reasons and groups come from the records, so an empty book gives no bars. The months
    // come from the calendar, and their twelve bars stay, all with zero.
    const T006StatsModel model(GroupList);
    QVERIFY(model.ByYear().isEmpty());
    QVERIFY(model.ByReason().isEmpty());
    QVERIFY(model.ByGroup().isEmpty());
    const QList<T006StatsBar> months = model.ByMonth(2024);
    QCOMPARE(months.size(), 12);
    QCOMPARE(T006StatsModel::Totals(months).Count(), 0);
}

QTEST_GUILESS_MAIN(TestGiftbookStats)
#include "test_giftbook_stats.moc"
