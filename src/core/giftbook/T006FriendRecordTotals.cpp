/*
 * Counts one friend's records and sums their money by direction in a single select, then words the
 * result for display.
 */
#include "core/giftbook/T006FriendRecordTotals.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"

T006FriendRecordTotals T006FriendRecordTotals::Read(qint32 AFriendID)
{
    T006FriendRecordTotals t;
    if (!AnyDB)
        return t;
    AnyDB->ClearSqlTextAndParams();
    // A record whose IsIn is null or anything but 1 takes the else branch and counts as given.
    // Without matching rows sum yields null, which coalesce turns into 0.
    AnyDB->SetSqlText(QStringLiteral("select count(*), coalesce(sum(case when IsIn=1 then Money else 0 end), 0), "
                                     "coalesce(sum(case when IsIn=1 then 0 else Money end), 0) "
                                     "from t_006_RedPacket_InOut where FriendID=:FriendID"));
    AnyDB->AddWhereParam(QStringLiteral("FriendID"), AFriendID);
    QVariant count, in, out;
    if (AnyDB->DoSelect_ScalarVariant(count, in, out)) {
        t.Count = count.toInt();
        t.In = in.toLongLong();
        t.Out = out.toLongLong();
    }
    // The text and the parameter must not linger in the shared AnyDB.
    AnyDB->ClearSqlTextAndParams();
    return t;
}

QString T006FriendRecordTotals::Text(const QString &AFriendName) const
{
    if (Count <= 0)
        return QString();
    return QStringLiteral("%1 有 %2 条红包记录（收 %3，发 %4）").arg(AFriendName).arg(Count).arg(In).arg(Out);
}
