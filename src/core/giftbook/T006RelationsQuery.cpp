/*
 * Builds one select that gives each friend the sums of both directions and the latest record of
 * each, and turns a result row into T006RelationsSums. Both public texts come from selectText and
 * differ only in their filter, so ReadRow serves either. Load_ByFriendID runs the one-friend text
 * and hands its dataset to ReadRow.
 */
#include "core/giftbook/T006RelationsQuery.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"

#include <memory>

namespace {
// The last record of a direction is found in the same pass as the sums: the day (as a
// number of days) and the key packed into one number whose maximum is the latest record,
// ties by key; the record is then read by its key.
const QString DayAndKey = QStringLiteral(
    "cast(datediff(day from timestamp '1900-01-01 00:00:00' to BusinessDateTime) as bigint) * 10000000000 + InOutID");

// For a record of 2000-01-01 with key 57 the packed number is 36524 * 10000000000 + 57 =
// 365240000000057, and mod gives 57 back; this needs keys below 10000000000. A record without a
// day packs to null, which max ignores, so it is summed but is never the last occasion. Any AWhere
// that is not empty also switches on the inner filter by :FriendID, so it must select that same
// friend. The inner filter only spares summing other friends' records, since the join would drop
// them anyway.
QString selectText(const QString &AWhere)
{
    return QStringLiteral("select f.FriendID, f.GroupID, f.FriendName,\n"
                          "  coalesce(s.InCount, 0) as InCount, coalesce(s.InMoney, 0) as InMoney,\n"
                          "  coalesce(s.OutCount, 0) as OutCount, coalesce(s.OutMoney, 0) as OutMoney,\n"
                          "  coalesce(s.InMoney, 0) - coalesce(s.OutMoney, 0) as Balance,\n"
                          "  li.BusinessDateTime as LastInDay, li.Reason as LastInReason, li.Money as LastInMoney,\n"
                          "  lo.BusinessDateTime as LastOutDay, lo.Reason as LastOutReason, lo.Money as LastOutMoney\n"
                          "from t_006_RedPacket_Friend f\n"
                          "left join (select FriendID,\n"
                          "    sum(case when IsIn = 1 then 1 else 0 end) as InCount,\n"
                          "    sum(case when IsIn = 1 then coalesce(Money, 0) else 0 end) as InMoney,\n"
                          "    sum(case when IsIn = 1 then 0 else 1 end) as OutCount,\n"
                          "    sum(case when IsIn = 1 then 0 else coalesce(Money, 0) end) as OutMoney,\n"
                          "    max(case when IsIn = 1 then %1 end) as LastInKey,\n"
                          "    max(case when IsIn = 1 then null else %1 end) as LastOutKey\n"
                          "  from t_006_RedPacket_InOut\n"
                          "  %2\n"
                          "  group by FriendID) s on s.FriendID = f.FriendID\n"
                          "left join t_006_RedPacket_InOut li on li.InOutID = mod(s.LastInKey, 10000000000)\n"
                          "left join t_006_RedPacket_InOut lo on lo.InOutID = mod(s.LastOutKey, 10000000000)\n"
                          "%3")
        .arg(DayAndKey, AWhere.isEmpty() ? QString() : QStringLiteral("where FriendID = :FriendID"), AWhere);
}

// A column absent from the dataset reads as 0.
qint64 int64Of(const TDbDataSet *ADataSet, const char *AName)
{
    const TDbField *f = ADataSet->FindField(QLatin1String(AName));
    return f ? f->Value().toLongLong() : 0;
}

QString textOf(const TDbDataSet *ADataSet, const char *AName)
{
    const TDbField *f = ADataSet->FindField(QLatin1String(AName));
    return f ? f->AsString() : QString();
}

// The day is null when the friend has no dated record in that direction; the invalid QDate
// returned then marks that there is no last occasion.
QDate dayOf(const TDbDataSet *ADataSet, const char *AName)
{
    const TDbField *f = ADataSet->FindField(QLatin1String(AName));
    return f && !f->IsNull() ? f->AsDateTime().date() : QDate();
}
} // namespace

QString T006RelationsQuery::SqlText()
{
    return selectText(QString());
}

QString T006RelationsQuery::SqlText_ByFriendID()
{
    return selectText(QStringLiteral("where f.FriendID = :FriendID"));
}

T006RelationsSums T006RelationsQuery::ReadRow(const TDbDataSet *ADataSet)
{
    T006RelationsSums s;
    // A failed or empty select ends here, with all sums 0 and both days invalid.
    if (!ADataSet || !ADataSet->Active() || ADataSet->IsEmpty())
        return s;
    s.InCount = int(int64Of(ADataSet, "InCount"));
    s.InMoney = int64Of(ADataSet, "InMoney");
    s.OutCount = int(int64Of(ADataSet, "OutCount"));
    s.OutMoney = int64Of(ADataSet, "OutMoney");
    s.LastInDay = dayOf(ADataSet, "LastInDay");
    s.LastInReason = textOf(ADataSet, "LastInReason");
    s.LastInMoney = int64Of(ADataSet, "LastInMoney");
    s.LastOutDay = dayOf(ADataSet, "LastOutDay");
    s.LastOutReason = textOf(ADataSet, "LastOutReason");
    s.LastOutMoney = int64Of(ADataSet, "LastOutMoney");
    return s;
}

T006RelationsSums T006RelationsQuery::Load_ByFriendID(int AFriendID)
{
    // Keys of 0 or below are answered without a query.
    if (!AnyDB || AFriendID <= 0)
        return {};
    std::unique_ptr<TDbDataSet> ds(
        AnyDB->DoSelect_DataSet(SqlText_ByFriendID(), QStringLiteral("FriendID"), AFriendID));
    return ReadRow(ds.get());
}
