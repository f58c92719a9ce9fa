/*
 * Builds the database in a fixed order: globals, connection binding, file, open, table. A failure
 * to write or open the file ends the constructor early with a warning, so a test has to check
 * IsOpen() before using the object.
 */
#include "ViewsTestDatabase.h"

#include "db/TAnyDB_Firedac_Firebird.h"
#include "db/TDbStatement.h"
#include "db/TDmDB.h"
#include "util/TxRes.h"

#include <QDebug>

ViewsTestDatabase::ViewsTestDatabase()
{
    const QString path = FFolder.FilePath(QStringLiteral("mini006.fdb"));
    DmDB = new TDmDB;
    AnyDB = new TAnyDB_Firedac_Firebird;
    AnyDB->BindConnection(DmDB);
    if (!TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), path)) {
        qWarning() << "cannot write the empty database to" << path;
        return;
    }
    AnyDB->SetConnectionParams_Local_UTF8(path);
    if (!AnyDB->OpenConnection(false)) {
        qWarning() << "cannot open" << path << AnyDB->LastExceptionMessage;
        return;
    }
    Exec(QStringLiteral("create table t_006_ViewTest (ItemID integer not null primary key, "
                        "ItemName varchar(10) unique, Amount double precision, InDate timestamp, "
                        "FriendID integer, Reason varchar(20), Remark varchar(30), IsDone boolean)"));
    // Firebird makes a new table usable for data only after the commit.
    AnyDB->CommitTrans();
}

ViewsTestDatabase::~ViewsTestDatabase()
{
    // AnyDB goes first because it was bound to DmDB. FFolder, a member, is destroyed after this
    // body, when the connection object no longer exists.
    delete AnyDB;
    AnyDB = nullptr;
    delete DmDB;
    DmDB = nullptr;
}

bool ViewsTestDatabase::IsOpen() const
{
    return AnyDB && AnyDB->IsConnected();
}

bool ViewsTestDatabase::Exec(const QString &ASQL)
{
    try {
        TDbStatement::ExecSql(AnyDB->Connection(), ASQL);
        return true;
    } catch (const std::exception &e) {
        // Turns the exception into a warning and false, so a test can check the result.
        qWarning() << "statement failed:" << ASQL << e.what();
        return false;
    }
}

QVariant ViewsTestDatabase::Scalar(const QString &ASQL)
{
    return AnyDB->DoSelect_Scalar(ASQL);
}
