#include "core/db/T006RedPacketReasonList.h"

#include "core/db/EDbError.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbStatement.h"

namespace {
const QString TriggerName = QStringLiteral("TRG_006_INOUT_REASON");
const QString IndexName = QStringLiteral("IDX_006_INOUT_REASON");

// A count from the system tables; 0 when it cannot be read.
int systemCount(TDbConnection *AConnection, const QString &ASql, const QString &AName)
{
    try {
        TDbStatement st(AConnection);
        st.Prepare(ASql);
        TDbParams params;
        params.SetValue(QStringLiteral("Name"), AName);
        st.Bind(params);
        st.Open();
        return st.Next() ? st.Value(0).toInt() : 0;
    } catch (const EDbError &) {
        return 0;
    }
}

bool indexExists(TDbConnection *AConnection)
{
    return systemCount(
               AConnection, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME=:Name"), IndexName)
        > 0;
}

// Pairs of the records not yet in the table; a second run adds nothing twice.
bool fill(TDbConnection *AConnection)
{
    return TDatabaseUpdateUtils::ExecOneSql(AConnection,
        QStringLiteral("insert into T_006_REDPACKET_REASON (ISIN, REASON) "
                       "select distinct I.ISIN, I.REASON from T_006_REDPACKET_INOUT I "
                       "where I.ISIN is not null and I.REASON is not null and not exists ("
                       "select 1 from T_006_REDPACKET_REASON R where R.ISIN = I.ISIN and R.REASON = I.REASON)"));
}
} // namespace

bool T006RedPacketReasonList::AlterStruct(TDbConnection *AConnection)
{
    if (!AConnection || !TDatabaseUpdateUtils::IsExistTable(AConnection, QStringLiteral("t_006_RedPacket_InOut")))
        return false;
    bool made = false;
    if (!indexExists(AConnection)
        && TDatabaseUpdateUtils::ExecOneSql(
            AConnection, QStringLiteral("create index %1 on T_006_REDPACKET_INOUT (ISIN, REASON)").arg(IndexName)))
        made = true;
    if (IsKept(AConnection))
        return made;
    if (!TDatabaseUpdateUtils::IsExistTable(AConnection, QStringLiteral("t_006_RedPacket_Reason"))) {
        if (!TDatabaseUpdateUtils::ExecOneSql(AConnection,
                QStringLiteral("create table T_006_REDPACKET_REASON (ISIN \"_BOOL\" not null, "
                               "REASON \"_VARCHAR_50\" not null, "
                               "constraint PK_T_006_REDPACKET_REASON primary key (ISIN, REASON))")))
            return made;
        made = true;
    }
    // The trigger comes last: until it is there the list does not count as kept, and a fill
    // that failed is tried again at the next start. When another connection has just added
    // the same pair, the record's write goes on without it.
    if (fill(AConnection)
        && TDatabaseUpdateUtils::ExecOneSql(AConnection,
            QStringLiteral("create trigger %1 for T_006_REDPACKET_INOUT active after insert or update position 0 as "
                           "begin "
                           "if (new.ISIN is not null and new.REASON is not null and not exists ("
                           "select 1 from T_006_REDPACKET_REASON R where R.ISIN = new.ISIN and R.REASON = new.REASON)) "
                           "then begin "
                           "insert into T_006_REDPACKET_REASON (ISIN, REASON) values (new.ISIN, new.REASON); "
                           "when gdscode unique_key_violation do begin end "
                           "end "
                           "end")
                .arg(TriggerName)))
        made = true;
    return made;
}

bool T006RedPacketReasonList::IsKept(TDbConnection *AConnection)
{
    return AConnection
        && systemCount(AConnection,
               QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME=:Name "
                              "and coalesce(RDB$TRIGGER_INACTIVE, 0)=0"),
               TriggerName)
        > 0;
}

QString T006RedPacketReasonList::SelectSql(bool AIsIn)
{
    // Each listed pair is looked up in the records' index: a reason whose last record was
    // deleted or changed stays in the table but is not offered.
    return QStringLiteral("select R.REASON from T_006_REDPACKET_REASON R where R.ISIN=%1 and exists ("
                          "select 1 from T_006_REDPACKET_INOUT I where I.ISIN=R.ISIN and I.REASON=R.REASON) "
                          "union select '' from RDB$DATABASE where exists ("
                          "select 1 from T_006_REDPACKET_INOUT I where I.ISIN=%1 and I.REASON is null)")
        .arg(AIsIn ? 1 : 0);
}
