#include "TestDatabase.h"

#include "core/db/T006DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbStatement.h"
#include "core/db/TDmDB.h"
#include "core/util/TxRes.h"

#include <QDebug>

bool TestDatabase::MakeEmptyDatabase(const QString &APath)
{
    return TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), APath);
}

TestDatabase::TestDatabase(bool AWithBookTables, const QString &AFileName)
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
    if (AWithBookTables && T006DatabaseUpdate::AlterStruct_All())
        Reopen();
}

TestDatabase::~TestDatabase()
{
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

bool TestDatabase::Reopen()
{
    AnyDB->CloseConnection();
    return AnyDB->OpenConnection(false);
}

QVariant TestDatabase::Scalar(const QString &ASQL)
{
    return AnyDB->DoSelect_Scalar(ASQL);
}
