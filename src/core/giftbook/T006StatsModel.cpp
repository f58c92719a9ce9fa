/*
 * Reads the figures of the statistics charts and, the other way round, builds the condition that
 * finds the records behind one bar. Each chart method has eachRow run a query grouped by category
 * and IsIn, and readSums merges the rows of a category into one bar. RecordsWhere has to select
 * the same records that the chart method counted, so the day range, the direction test and the
 * group rule must stay in step on both sides.
 */
#include "core/giftbook/T006StatsModel.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {
// Each query groups by its category and by IsIn, with plain counts and sums (the engine sums
// far faster than it evaluates a case per record). A record whose IsIn is not 1 is a gift
// given, as everywhere in the book.
const QString SumColumns = QStringLiteral("IsIn, count(*) as N, sum(Money) as M");
// The end is exclusive: EE is the midnight that starts the next period, so records at any time of
// the last day are included.
const QString DayRange = QStringLiteral("BusinessDateTime >= :SS and BusinessDateTime < :EE");

using TParams = QList<QPair<QString, QVariant>>;

// For 2023 the range runs from 2023-01-01 00:00 up to, but without, 2024-01-01 00:00.
TParams yearParams(int AYear)
{
    return { { QStringLiteral("SS"), QDateTime(QDate(AYear, 1, 1), QTime(0, 0)) },
        { QStringLiteral("EE"), QDateTime(QDate(AYear + 1, 1, 1), QTime(0, 0)) } };
}

// addMonths carries December into the next year: 2023-12 ends at 2024-01-01. AMonth must be 1 to
// 12, or the dates are invalid.
TParams monthParams(int AYear, int AMonth)
{
    const QDate first(AYear, AMonth, 1);
    return { { QStringLiteral("SS"), QDateTime(first, QTime(0, 0)) },
        { QStringLiteral("EE"), QDateTime(first.addMonths(1), QTime(0, 0)) } };
}

qint64 int64Of(const TDbDataSet *ADataSet, const char *AName)
{
    const TDbField *f = ADataSet->FindField(QLatin1String(AName));
    return f && !f->IsNull() ? f->Value().toLongLong() : 0;
}

// Adds instead of assigning, because one category can arrive in several rows of the same
// direction: IsIn null and IsIn 0 are separate groups in SQL, yet both count as given. A null sum,
// from records that all lack Money, adds 0.
void readSums(const TDbDataSet *ADataSet, T006StatsBar &ABar)
{
    const bool isIn = int64Of(ADataSet, "IsIn") == 1;
    (isIn ? ABar.InCount : ABar.OutCount) += int(int64Of(ADataSet, "N"));
    (isIn ? ABar.InMoney : ABar.OutMoney) += int64Of(ADataSet, "M");
}

// Runs the grouped query and hands each row to ARow; false when the query could not run.
// The database object takes a "where" only after a space or a line break CR LF.
template <typename F> bool eachRow(const QString &ASql, const TParams &AParams, F ARow)
{
    if (!AnyDB)
        return false;
    // AnyDB is shared, so text and parameters left by an earlier query must go before this one's
    // are added.
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddSqlText(ASql);
    for (const auto &p : AParams)
        AnyDB->AddWhereParam(p.first, p.second);
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet());
    if (!ds || !ds->Active())
        return false;
    // The dataset is freed when this function returns, so ARow has to copy what it needs and must
    // not keep the pointer.
    for (ds->First(); !ds->Eof(); ds->Next())
        ARow(ds.get());
    return true;
}

QString yearCaption(int AYear)
{
    return QStringLiteral("%1年").arg(AYear);
}

QString directionText(bool AIsIn)
{
    return AIsIn ? QStringLiteral("收红包") : QStringLiteral("发红包");
}

QString directionCondition(bool AIsIn)
{
    // Null is tested by name because "IsIn <> 1" is not true for null in SQL, and such records
    // would be missing from the list though the bar counts them. The brackets keep the "or"
    // together when conditions are joined with "and".
    return AIsIn ? QStringLiteral("IsIn = 1") : QStringLiteral("(IsIn is null or IsIn <> 1)");
}
} // namespace

T006StatsModel::T006StatsModel(const TGroupList *AGroups)
    : FGroups(AGroups)
{ }

QString T006StatsModel::NoneCaption()
{
    return QStringLiteral("(无)");
}

QString T006StatsModel::ChartName(TChart AChart)
{
    switch (AChart) {
    case TChart::ByYear:
        return QStringLiteral("按年份");
    case TChart::ByMonth:
        return QStringLiteral("按月份");
    case TChart::ByReason:
        return QStringLiteral("按事项");
    case TChart::ByGroup:
        return QStringLiteral("按分组");
    }
    return QString();
}

T006StatsBar T006StatsModel::Totals(const QList<T006StatsBar> &ABars)
{
    T006StatsBar total;
    total.Caption = QStringLiteral("合计");
    for (const T006StatsBar &bar : ABars) {
        total.InCount += bar.InCount;
        total.InMoney += bar.InMoney;
        total.OutCount += bar.OutCount;
        total.OutMoney += bar.OutMoney;
    }
    return total;
}

QList<T006StatsBar> T006StatsModel::ByYear() const
{
    // The lambda's operator[] creates a year's bar at its first row, and the row of the other
    // direction then finds it.
    QHash<int, T006StatsBar> years;
    eachRow(QStringLiteral("select extract(year from BusinessDateTime) as K,\n  %1\n"
                           "from t_006_RedPacket_InOut where BusinessDateTime is not null\n"
                           "group by extract(year from BusinessDateTime), IsIn")
                .arg(SumColumns),
        {}, [&](const TDbDataSet *ds) { readSums(ds, years[int(int64Of(ds, "K"))]); });
    QList<T006StatsBar> bars;
    // Also the way out when the query could not run. It must come before minmax_element, whose
    // iterators may not be dereferenced for an empty range.
    if (years.isEmpty())
        return bars;
    const auto [first, last] = std::minmax_element(years.keyBegin(), years.keyEnd());
    QList<int> shown;
    // 1995 to 2024 differ by 29 and give 30 bars without gaps; 1994 to 2024 differ by 30, so only
    // the years with records are listed.
    if (*last - *first < MaxFilledYears)
        for (int year = *first; year <= *last; ++year)
            shown.append(year);
    else
        shown = years.keys();
    std::sort(shown.begin(), shown.end());
    for (int year : std::as_const(shown)) {
        // value() gives an empty bar for a year without records, which fills the gap with zeros.
        T006StatsBar bar = years.value(year);
        bar.Key = year;
        bar.Caption = yearCaption(year);
        bars.append(bar);
    }
    return bars;
}

QList<T006StatsBar> T006StatsModel::ByMonth(int AYear) const
{
    // The bars are laid out before the query, so twelve come back even for months without records,
    // for a year of 0 or when the query fails.
    QList<T006StatsBar> bars(12);
    for (int m = 1; m <= 12; ++m) {
        bars[m - 1].Key = m;
        bars[m - 1].Caption = QStringLiteral("%1月").arg(m);
    }
    if (AYear <= 0)
        return bars;
    eachRow(QStringLiteral("select extract(month from BusinessDateTime) as K,\n  %1\n"
                           "from t_006_RedPacket_InOut where %2\n"
                           "group by extract(month from BusinessDateTime), IsIn")
                .arg(SumColumns, DayRange),
        yearParams(AYear), [&](const TDbDataSet *ds) {
            const int month = int(int64Of(ds, "K"));
            // Keeps an unexpected month value from indexing outside the twelve bars.
            if (month >= 1 && month <= 12)
                readSums(ds, bars[month - 1]);
        });
    return bars;
}

QList<T006StatsBar> T006StatsModel::ByReason(int AYear) const
{
    QHash<QString, T006StatsBar> reasons;
    // coalesce puts null and empty reasons into one group, and RecordsWhere compares with the same
    // expression. Without a year there is no day condition, so records without a day are counted
    // too; with a year they drop out.
    eachRow(QStringLiteral("select coalesce(Reason, '') as R,\n  %1\n"
                           "from t_006_RedPacket_InOut %2\n"
                           "group by coalesce(Reason, ''), IsIn")
                .arg(SumColumns, AYear > 0 ? QStringLiteral("where ") + DayRange : QString()),
        AYear > 0 ? yearParams(AYear) : TParams(), [&](const TDbDataSet *ds) {
            const TDbField *reason = ds->FindField(QStringLiteral("R"));
            readSums(ds, reasons[reason ? reason->AsString() : QString()]);
        });
    QList<T006StatsBar> bars;
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it) {
        T006StatsBar bar = it.value();
        bar.Reason = it.key();
        bar.Caption = bar.Reason.isEmpty() ? NoneCaption() : bar.Reason;
        bars.append(bar);
    }
    // The hash gives its entries in no fixed order, so the sort has to settle it: with totals of
    // 800 each, a reason with 3 records comes before one with 2, and equal counts go by caption.
    std::stable_sort(bars.begin(), bars.end(), [](const T006StatsBar &a, const T006StatsBar &b) {
        if (a.Total() != b.Total())
            return a.Total() > b.Total();
        if (a.Count() != b.Count())
            return a.Count() > b.Count();
        return a.Caption < b.Caption;
    });
    return bars;
}

namespace {
// The first-level group a friend's group counts for: its parent, or itself when it is a
// first-level group or its parent is unknown; 0 for an unknown group.
int firstLevelOf(const TGroupList *AGroups, int AGroupID)
{
    const TGroup *group = AGroups ? AGroups->Find_ByGroupID(AGroupID) : nullptr;
    if (!group)
        return 0;
    const int first = group->FirstGroupID();
    // A parent id missing from the list would give a bar without a name, so the group then stands
    // for itself.
    return AGroups->Find_ByGroupID(first) ? first : group->GroupID;
}

// The reverse of firstLevelOf: the groups whose friends count for the given bar. For 0 it returns
// every known group, because RecordsWhere describes "(无)" as the negation of them all.
QList<int> groupsCountingFor(const TGroupList *AGroups, int AFirstLevelID)
{
    QList<int> ids;
    if (AGroups)
        for (const TGroup *g : *AGroups)
            if (AFirstLevelID == 0 || firstLevelOf(AGroups, g->GroupID) == AFirstLevelID)
                ids.append(g->GroupID);
    return ids;
}

QString idList(const QList<int> &AIDs)
{
    QStringList texts;
    for (int id : AIDs)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}
} // namespace

QList<T006StatsBar> T006StatsModel::ByGroup(int AYear) const
{
    // Summed per friend first, so that the join to the friends reads one row per friend.
    QHash<int, T006StatsBar> sums;
    // The left join keeps the sums of records whose friend no longer exists. Their GroupID is
    // null, reads as 0 and so lands in the bar with key 0.
    eachRow(QStringLiteral("select f.GroupID as G, s.IsIn, sum(s.N) as N, sum(s.M) as M\n"
                           "from (select FriendID, %1\n  from t_006_RedPacket_InOut %2\n"
                           "  group by FriendID, IsIn) s\n"
                           "left join t_006_RedPacket_Friend f on f.FriendID = s.FriendID\n"
                           "group by f.GroupID, s.IsIn")
                .arg(SumColumns, AYear > 0 ? QStringLiteral("where ") + DayRange : QString()),
        AYear > 0 ? yearParams(AYear) : TParams(),
        [&](const TDbDataSet *ds) { readSums(ds, sums[firstLevelOf(FGroups, int(int64Of(ds, "G")))]); });

    QList<int> order;
    if (FGroups) {
        std::unique_ptr<TGroupList> tree = FGroups->PickList_ByCategoryID(1);
        tree->Sort_ByLastOrdersText();
        for (const TGroup *g : *tree)
            if (g->Level() == 1)
                order.append(g->GroupID);
    }
    QList<int> others;
    // Groups that have sums but are not among the first-level groups of the tree follow by id, so
    // that no money disappears from the chart. Key 0 is held back to come last.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        if (it.key() != 0 && !order.contains(it.key()))
            others.append(it.key());
    std::sort(others.begin(), others.end());
    order += others;
    order.append(0);

    QList<T006StatsBar> bars;
    for (int id : std::as_const(order)) {
        // The order names every first-level group of the tree, including those without records in
        // the period.
        if (!sums.contains(id) || sums.value(id).Count() == 0)
            continue;
        T006StatsBar bar = sums.value(id);
        bar.Key = id;
        // FGroups is not null for an id other than 0, since firstLevelOf returns 0 for every row
        // without a group list.
        bar.Caption = id == 0 ? NoneCaption() : FGroups->GetGroupName_ByGroupID(id);
        bars.append(bar);
    }
    return bars;
}

QList<T006StatsBar> T006StatsModel::Load(TChart AChart, int AYear) const
{
    switch (AChart) {
    case TChart::ByYear:
        return ByYear();
    case TChart::ByMonth:
        return ByMonth(AYear);
    case TChart::ByReason:
        return ByReason(AYear);
    case TChart::ByGroup:
        return ByGroup(AYear);
    }
    return {};
}

// ABar must come from the same chart and year, as its Key or Reason becomes part of the condition.
// For the reason 结婚, received in 2023, the caption becomes "事项：结婚（2023年） 收红包".
T006StatsWhere T006StatsModel::RecordsWhere(TChart AChart, const T006StatsBar &ABar, bool AIsIn, int AYear) const
{
    T006StatsWhere w;
    QStringList conditions;
    const QString yearText = AYear > 0 ? yearCaption(AYear) : QString();
    switch (AChart) {
    case TChart::ByYear:
        conditions << DayRange;
        w.Params = yearParams(ABar.Key);
        w.Caption = ABar.Caption;
        break;
    case TChart::ByMonth:
        conditions << DayRange;
        w.Params = monthParams(AYear, ABar.Key);
        w.Caption = yearText + ABar.Caption;
        break;
    case TChart::ByReason:
        conditions << QStringLiteral("coalesce(Reason, '') = :Reason");
        w.Params.append({ QStringLiteral("Reason"), ABar.Reason });
        w.Caption = QStringLiteral("事项：%1").arg(ABar.Caption);
        break;
    case TChart::ByGroup: {
        // An empty "in ()" is not valid SQL, so -1 fills the list when no group counts for the
        // bar.
        const QList<int> ids = groupsCountingFor(FGroups, ABar.Key);
        const QString known = QStringLiteral("exists (select 1 from t_006_RedPacket_Friend f "
                                             "where f.FriendID = t_006_RedPacket_InOut.FriendID and f.GroupID in (%1))")
                                  .arg(ids.isEmpty() ? QStringLiteral("-1") : idList(ids));
        // "not exists" takes in records without a friend, with a deleted friend or with a friend
        // of no known group, the same ones ByGroup collects under 0.
        conditions << (ABar.Key == 0 ? QStringLiteral("not ") + known : known);
        w.Caption = QStringLiteral("分组：%1").arg(ABar.Caption);
        break;
    }
    }
    // The year and month charts already carry the day range; adding it again would repeat the
    // parameters SS and EE.
    if (AYear > 0 && (AChart == TChart::ByReason || AChart == TChart::ByGroup)) {
        conditions << DayRange;
        w.Params += yearParams(AYear);
        w.Caption += QStringLiteral("（%1）").arg(yearText);
    }
    conditions << directionCondition(AIsIn);
    w.Condition = conditions.join(QStringLiteral(" and "));
    w.Caption += QLatin1Char(' ') + directionText(AIsIn);
    return w;
}
