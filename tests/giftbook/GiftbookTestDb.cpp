/*
 * Adds to the test database what the gift-money book's tests ask of it: the engine's read counts,
 * a reload of the friend list and group keys by name. The friend list lives outside this object,
 * so it is emptied when the object goes.
 */
#include "GiftbookTestDb.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/giftbook/T006RedPacketFriendList.h"

GiftbookTestDb::GiftbookTestDb()
    : TestDatabase(Setup::AtStart)
{ }

GiftbookTestDb::~GiftbookTestDb()
{
    // This runs before the base class destructor, so no friends of this database are left for the
    // next test.
    RedPacketFriendList->Clear();
}

qint64 GiftbookTestDb::SequentialReads(const QString &AStoredTableName)
{
    const QVariant reads = AnyDB->DoSelect_Scalar(
        QStringLiteral("select coalesce(sum(r.MON$RECORD_SEQ_READS), 0) from MON$TABLE_STATS t "
                       "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                       "join MON$ATTACHMENTS a on a.MON$STAT_ID = t.MON$STAT_ID "
                       "where a.MON$ATTACHMENT_ID = current_connection and t.MON$TABLE_NAME = '%1'")
            .arg(AStoredTableName));
    bool ok = false;
    const qint64 count = reads.toLongLong(&ok);
    // -1 means the count could not be read; 0 is a real answer, which coalesce also gives when no
    // statistics match.
    return ok ? count : -1;
}

void GiftbookTestDb::ReloadFriends()
{
    RedPacketFriendList->LoadRecords_All();
}

int GiftbookTestDb::GroupID(const QString &AName)
{
    return AnyDB->DoSelect_ScalarInt(
        QStringLiteral("select GroupID from t_006_Group where CategoryID=1 and GroupName=:GroupName"),
        QStringLiteral("GroupName"), AName);
}
