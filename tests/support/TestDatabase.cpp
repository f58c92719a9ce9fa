/*
 * Gives a test its own Firebird database in a temporary folder and connects the program's global
 * AnyDB and DmDB to it. The constructor writes the empty database, opens it and then, depending on
 * the setup, makes the tables or goes through the program's start-up steps. The other methods work
 * on that global connection, so the object has to live as long as the test uses the database. The
 * destructor takes the globals down again.
 */
#include "TestDatabase.h"

#include "core/config/TMiniAppInterface.h"
#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbStatement.h"
#include "core/db/TDmDB.h"
#include "core/groups/TGroupList.h"
#include "core/util/TxRes.h"

#include <QDateTime>
#include <QDebug>

// The empty database is a resource built into the program; false means it could not be written to
// APath.
bool TestDatabase::MakeEmptyDatabase(const QString &APath)
{
    return TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), APath);
}

TestDatabase::TestDatabase(bool AWithBookTables, const QString &AFileName)
    : TestDatabase(AWithBookTables ? Setup::BookTables : Setup::Bare, AFileName)
{ }

TestDatabase::TestDatabase(Setup ASetup, const QString &AFileName)
    : FPath(FFolder.FilePath(AFileName))
    , FSetup(ASetup)
{
    // These two setups let the folder object create the globals, and the destructor must make the
    // same distinction to free them the same way.
    const bool globals = ASetup == Setup::Globals || ASetup == Setup::AtStart;
    if (globals) {
        FFolder.CreateGlobals();
    } else {
        DmDB = new TDmDB;
        AnyDB = new TAnyDB_Firedac_Firebird;
        AnyDB->BindConnection(DmDB);
    }
    // A failure here or on opening leaves the object usable but not connected, so a test should
    // check IsOpen() first.
    if (!MakeEmptyDatabase(FPath)) {
        qWarning() << "cannot write the empty database to" << FPath;
        return;
    }
    AnyDB->SetConnectionParams_Local_UTF8(FPath);
    if (!AnyDB->OpenConnection(false)) {
        qWarning() << "cannot open" << FPath << AnyDB->LastExceptionMessage;
        return;
    }
    switch (ASetup) {
    case Setup::Bare:
        break;
    case Setup::BookTables:
    case Setup::Globals:
        FTablesMade = T006DatabaseUpdate::AlterStruct_All();
        // The connection is opened anew once the tables are made, so the test starts on one that
        // was opened with the final structure.
        if (FTablesMade)
            Reopen();
        break;
    case Setup::AtStart:
        FTablesMade = MiniAppInterface->TryUpdateDatabaseStruct();
        if (FTablesMade)
            Reopen();
        // Groups are read from the database, so this comes after the tables are updated.
        GroupList->LoadRecords_All();
        MiniAppInterface->InitGlobalData();
        break;
    }
}

TestDatabase::~TestDatabase()
{
    if (FSetup == Setup::Globals || FSetup == Setup::AtStart) {
        // The connection is closed while the objects behind it still exist; FreeGlobals() comes
        // after.
        if (AnyDB)
            AnyDB->CloseConnection();
        FFolder.FreeGlobals();
        return;
    }
    // AnyDB goes first because it was bound to DmDB. Both are set to null, as IsOpen() and
    // Connection() test the global pointer.
    delete AnyDB;
    AnyDB = nullptr;
    delete DmDB;
    DmDB = nullptr;
}

bool TestDatabase::IsOpen() const
{
    return AnyDB && AnyDB->IsConnected();
}

TAnyDB_Firedac_Firebird *TestDatabase::Db() const
{
    return AnyDB;
}

TDbConnection *TestDatabase::Connection() const
{
    return AnyDB ? AnyDB->Connection() : nullptr;
}

// Turns an exception into a warning and false, so a test can check the result with QVERIFY.
bool TestDatabase::Exec(const QString &ASQL)
{
    try {
        TDbStatement::ExecSql(Connection(), ASQL);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "statement failed:" << ASQL << e.what();
        return false;
    }
}

// AnyDB must exist. The result is that of opening alone.
bool TestDatabase::Reopen()
{
    AnyDB->CloseConnection();
    return AnyDB->OpenConnection(false);
}

QVariant TestDatabase::Scalar(const QString &ASQL)
{
    return AnyDB->DoSelect_Scalar(ASQL);
}

// The caller chooses the key. The phone numbers are not a parameter and are stored as an empty
// string.
bool TestDatabase::AddFriend(
    int AFriendID, int AGroupID, const QString &AName, const QString &AAddress, const QString &ARemark)
{
    TDbParams p;
    p.SetValue(QStringLiteral("FriendID"), AFriendID);
    p.SetValue(QStringLiteral("GroupID"), AGroupID);
    p.SetValue(QStringLiteral("FriendName"), AName);
    p.SetValue(QStringLiteral("FriendAddress"), AAddress);
    p.SetValue(QStringLiteral("Remark"), ARemark);
    try {
        TDbStatement::ExecSql(Connection(),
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

bool TestDatabase::AddRecord(int AInOutID, int AFriendID, bool AIsIn, const QString &AReason, int AMoney,
    const QDate &ADay, const QString &ARemark)
{
    TDbParams p;
    p.SetValue(QStringLiteral("InOutID"), AInOutID);
    p.SetValue(QStringLiteral("FriendID"), AFriendID);
    p.SetValue(QStringLiteral("IsIn"), AIsIn ? 1 : 0);
    p.SetValue(QStringLiteral("Reason"), AReason);
    p.SetValue(QStringLiteral("Money"), AMoney);
    // The record is dated at the very start of ADay, 00:00.
    p.SetValue(QStringLiteral("BusinessDateTime"), QDateTime(ADay, QTime(0, 0)));
    p.SetValue(QStringLiteral("Remark"), ARemark);
    try {
        TDbStatement::ExecSql(Connection(),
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

// AWhere is put after the table name as it is, so it must bring its own "where"; an empty string
// counts all rows.
int TestDatabase::Count(const QString &ATableName, const QString &AWhere)
{
    return AnyDB->DoSelect_ScalarInt(QStringLiteral("select count(*) from %1 %2").arg(ATableName, AWhere));
}
