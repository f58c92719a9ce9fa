#include "GiftbookTestDb.h"

#include "core/config/TMiniAppInterface.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbStatement.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/groups/TGroupList.h"
#include "core/util/TxRes.h"

#include <QDebug>

GiftbookTestDb::GiftbookTestDb()
    : FPath(FFolder.FilePath(QStringLiteral("mini006.fdb")))
{
    FFolder.CreateGlobals();
    if (!TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), FPath)) {
        qWarning() << "cannot write the empty database to" << FPath;
        return;
    }
    AnyDB->SetConnectionParams_Local_UTF8(FPath);
    if (!AnyDB->OpenConnection(false)) {
        qWarning() << "cannot open" << FPath << AnyDB->LastExceptionMessage;
        return;
    }
    if (MiniAppInterface->TryUpdateDatabaseStruct())
        AnyDB->ReopenConnection();
    // As at start: the groups, then the mini-app's own global data.
    GroupList->LoadRecords_All();
    MiniAppInterface->InitGlobalData();
}

GiftbookTestDb::~GiftbookTestDb()
{
    RedPacketFriendList->Clear();
    FFolder.FreeGlobals();
}

bool GiftbookTestDb::IsOpen() const
{
    return AnyDB && AnyDB->IsConnected();
}

bool GiftbookTestDb::Exec(const QString &ASQL)
{
    try {
        TDbStatement::ExecSql(AnyDB->Connection(), ASQL);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "statement failed:" << ASQL << e.what();
        return false;
    }
}

bool GiftbookTestDb::AddFriend(int AFriendID, int AGroupID, const QString &AName, const QString &AAddress,
                               const QString &ARemark)
{
    TDbParams p;
    p.SetValue(QStringLiteral("FriendID"), AFriendID);
    p.SetValue(QStringLiteral("GroupID"), AGroupID);
    p.SetValue(QStringLiteral("FriendName"), AName);
    p.SetValue(QStringLiteral("FriendAddress"), AAddress);
    p.SetValue(QStringLiteral("Remark"), ARemark);
    try {
        TDbStatement::ExecSql(AnyDB->Connection(),
                              QStringLiteral("insert into t_006_RedPacket_Friend (FriendID, GroupID, FriendName, "
                                             "FriendAddress, FriendPhoneNumbers, Remark) values (:FriendID, :GroupID, "
                                             ":FriendName, :FriendAddress, '', :Remark)"),
                              p);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "friend insert failed:" << e.what();
        return false;
    }
}

bool GiftbookTestDb::AddRecord(int AInOutID, int AFriendID, bool AIsIn, const QString &AReason, int AMoney,
                               const QDate &ADay, const QString &ARemark)
{
    TDbParams p;
    p.SetValue(QStringLiteral("InOutID"), AInOutID);
    p.SetValue(QStringLiteral("FriendID"), AFriendID);
    p.SetValue(QStringLiteral("IsIn"), AIsIn ? 1 : 0);
    p.SetValue(QStringLiteral("Reason"), AReason);
    p.SetValue(QStringLiteral("Money"), AMoney);
    p.SetValue(QStringLiteral("BusinessDateTime"), QDateTime(ADay, QTime(0, 0)));
    p.SetValue(QStringLiteral("Remark"), ARemark);
    try {
        TDbStatement::ExecSql(AnyDB->Connection(),
                              QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, Money, "
                                             "BusinessDateTime, Remark) values (:InOutID, :FriendID, :IsIn, :Reason, "
                                             ":Money, :BusinessDateTime, :Remark)"),
                              p);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "record insert failed:" << e.what();
        return false;
    }
}

int GiftbookTestDb::Count(const QString &ATableName, const QString &AWhere)
{
    return AnyDB->DoSelect_ScalarInt(QStringLiteral("select count(*) from %1 %2").arg(ATableName, AWhere));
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
    return ok ? count : -1;
}

void GiftbookTestDb::ReloadFriends()
{
    RedPacketFriendList->LoadRecords_All();
}

int GiftbookTestDb::GroupID(const QString &AName)
{
    return AnyDB->DoSelect_ScalarInt(QStringLiteral("select GroupID from t_006_Group where CategoryID=1 and GroupName=:GroupName"),
                                     QStringLiteral("GroupName"), AName);
}
