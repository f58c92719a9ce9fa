/*
 * Adds one table for the view tests to the database its base class opens, if that worked.
 */
#include "ViewsTestDatabase.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"

ViewsTestDatabase::ViewsTestDatabase()
    : TestDatabase(false)
{
    if (!IsOpen())
        return;
    Exec(QStringLiteral("create table t_006_ViewTest (ItemID integer not null primary key, "
                        "ItemName varchar(10) unique, Amount double precision, InDate timestamp, "
                        "FriendID integer, Reason varchar(20), Remark varchar(30), IsDone boolean)"));
    // Firebird needs the table committed before rows go in.
    AnyDB->CommitTrans();
}
