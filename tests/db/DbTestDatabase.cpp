/*
 * Gives a test a real Firebird file, written from an empty database kept as a resource, and opens
 * it through DmDB and AnyDB. The constructor does not throw when the file cannot be written or
 * opened: it warns and returns, so a test asks IsOpen before it goes on. Exec likewise turns a
 * standard exception into a warning and false.
 */
#include "DbTestDatabase.h"

#include "db/T006DatabaseUpdate.h"
#include "db/TAnyDB_Firedac_Firebird.h"
#include "db/TDbConnection.h"
#include "db/TDbStatement.h"
#include "db/TDmDB.h"
#include "util/TxRes.h"

#include <QDebug>

bool DbTestDatabase::MakeEmptyDatabase(const QString &APath)
{
    return TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), APath);
}

DbTestDatabase::DbTestDatabase(bool AWithBookTables, const QString &AFileName)
    : FPath(FFolder.FilePath(AFileName))
{
    DmDB = new TDmDB;
    AnyDB = new TAnyDB_Firedac_Firebird;
    AnyDB->BindConnection(DmDB);
    if (!MakeEmptyDatabase(FPath)) {
        qWarning() << "cannot write the empty database to" << FPath;
        return;
    }
    AnyDB->SetConnectionParams_Local_UTF8(FPath);
    if (!AnyDB->OpenConnection(false)) {
        qWarning() << "cannot open" << FPath << AnyDB->LastExceptionMessage;
        return;
    }
    // The tables are made over the open connection. Only when that succeeds is the connection
    // closed and opened again; if the reopening fails, IsOpen tells.
    if (AWithBookTables && T006DatabaseUpdate::AlterStruct_All())
        Reopen();
}

DbTestDatabase::~DbTestDatabase()
{
    // AnyDB goes first because it was bound to DmDB.
    delete AnyDB;
    AnyDB = nullptr;
    delete DmDB;
    DmDB = nullptr;
}

bool DbTestDatabase::IsOpen() const
{
    return AnyDB && AnyDB->IsConnected();
}

TAnyDB_Firedac_Firebird *DbTestDatabase::Db() const
{
    return AnyDB;
}

TDbConnection *DbTestDatabase::Connection() const
{
    return AnyDB ? AnyDB->Connection() : nullptr;
}

bool DbTestDatabase::Exec(const QString &ASQL)
{
    try {
        TDbStatement::ExecSql(Connection(), ASQL);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "statement failed:" << ASQL << e.what();
        return false;
    }
}

bool DbTestDatabase::Reopen()
{
    AnyDB->CloseConnection();
    return AnyDB->OpenConnection(false);
}
