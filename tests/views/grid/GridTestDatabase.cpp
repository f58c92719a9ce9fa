/*
 * Writes an empty database into the program folder, opens it through the global AnyDB and lets the
 * program's own structure update make the tables. The adding methods then fill them with direct
 * SQL, turning exceptions into a warning and false. A failure to write or open the file ends the
 * constructor early, so IsOpen() should be checked first.
 */
#include "GridTestDatabase.h"

#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbStatement.h"
#include "core/util/TxRes.h"

#include <QDebug>

GridTestDatabase::GridTestDatabase()
{
    // Has to come first: AnyDB is used further down.
    FFolder.CreateGlobals();
    const QString path = FFolder.FilePath(QStringLiteral("mini006.fdb"));
    if (!TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), path)) {
        qWarning() << "cannot write the empty database";
        return;
    }
    AnyDB->SetConnectionParams_Local_UTF8(path);
    if (!AnyDB->OpenConnection(false)) {
        qWarning() << "cannot open" << path << AnyDB->LastExceptionMessage;
        return;
    }
    if (!T006DatabaseUpdate::AlterStruct_All())
        qWarning() << "cannot make the book's tables" << AnyDB->LastExceptionMessage;
    // Tests thus work on a connection opened after the structure update.
    AnyDB->ReopenConnection();
}

bool GridTestDatabase::IsOpen() const
{
    return AnyDB && AnyDB->IsConnected();
}

bool GridTestDatabase::Exec(const QString &ASQL)
{
    try {
        TDbStatement::ExecSql(AnyDB->Connection(), ASQL);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "statement failed:" << ASQL << e.what();
        return false;
    }
}

bool GridTestDatabase::AddRecord(int AID, int AFriendID, const QString &AReason, int AMoney, const QString &ARemark)
{
    // Free text goes in as parameters, so quotes in it cannot break the statement; only integers
    // are put into the SQL text.
    TDbParams params;
    params.SetValue(QStringLiteral("Reason"), AReason);
    params.SetValue(QStringLiteral("Remark"), ARemark);
    try {
        // IsIn is fixed at 1. The day is 1 + AID % 9, which for IDs from 0 up stays between 1 and
        // 9 and so fits the single digit after "0": ID 1 gives 2024-05-02, ID 8 gives 05-09, ID 9
        // starts again at 05-01.
        TDbStatement::ExecSql(AnyDB->Connection(),
                              QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, Money, "
                                             "BusinessDateTime, Remark) values (%1, %2, 1, :Reason, %3, "
                                             "timestamp '2024-05-0%4 00:00:00', :Remark)")
                                  .arg(AID)
                                  .arg(AFriendID)
                                  .arg(AMoney)
                                  .arg(1 + AID % 9),
                              params);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "insert failed:" << e.what();
        return false;
    }
}

bool GridTestDatabase::AddFriend(int AID, int AGroupID, const QString &AName)
{
    // The name is a parameter for the same reason as the texts in AddRecord.
    TDbParams params;
    params.SetValue(QStringLiteral("FriendName"), AName);
    try {
        TDbStatement::ExecSql(AnyDB->Connection(),
                              QStringLiteral("insert into t_006_RedPacket_Friend (FriendID, GroupID, FriendName) "
                                             "values (%1, %2, :FriendName)")
                                  .arg(AID)
                                  .arg(AGroupID),
                              params);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "insert failed:" << e.what();
        return false;
    }
}

int GridTestDatabase::Count(const QString &ATable)
{
    return AnyDB->GetRecordCount_ByTableName(ATable, -1);
}
