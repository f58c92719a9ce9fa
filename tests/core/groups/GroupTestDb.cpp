/*
 * Puts the globals AnyDB and GroupList over a real database file and gives tests short ways to
 * change it. The constructor and Restart both end in OpenAndLoad, which connects, reads the
 * categories and then loads the groups. ClearGroups and InsertGroup reload GroupList after their
 * writes; Exec and InsertFriend do not, so the list can lag behind the tables after them.
 */
#include "GroupTestDb.h"

#include "core/config/TMiniAppConfig.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/groups/TGroupCategoryConfigList.h"
#include "core/groups/TGroupList.h"

#include <QFile>

GroupTestDb::GroupTestDb()
    : TestDatabase(Setup::Globals)
{
    // FOk stays false here, so Ok() tells a test that the setup failed.
    if (!IsOpen())
        return;
    AnyDB->CloseConnection();
    // Replaces the whole permission set, so a read-only file becomes writable by its owner.
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner);
    FOk = OpenAndLoad();
}

bool GroupTestDb::OpenAndLoad()
{
    if (!AnyDB->SetConnectionParams_Local_UTF8(Path()) || !AnyDB->OpenConnection(false))
        return false;
    GroupCategoryConfigList->Clear();
    GroupCategoryConfigList->ReadFromConfigStrings(CurrentAppConfig->FGroupCategoryStrings);
    return GroupList->LoadRecords_All();
}

bool GroupTestDb::Restart()
{
    AnyDB->CloseConnection();
    // Frees the old globals, so pointers taken from them must not be used after this call.
    Folder().FreeGlobals();
    Folder().CreateGlobals();
    return OpenAndLoad();
}

bool GroupTestDb::Exec(const QStringList &ASql)
{
    for (const QString &sql : ASql) {
        AnyDB->ClearSqlTextAndParams();
        AnyDB->SetSqlText(sql);
        // Only a negative result counts as failure; zero passes.
        if (AnyDB->ExecuteSql(true) < 0) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(AnyDB->LastExceptionMessage));
            return false;
        }
    }
    return true;
}

int GroupTestDb::ScalarInt(const QString &ASQL)
{
    AnyDB->ClearSqlTextAndParams();
    return AnyDB->DoSelect_ScalarInt(ASQL);
}

bool GroupTestDb::ClearGroups()
{
    const bool ok = Exec({ QStringLiteral("delete from t_006_Group where 1=1"),
        QStringLiteral("delete from t_006_LargeText where 1=1") });
    return ok && GroupList->LoadRecords_All();
}

bool GroupTestDb::InsertGroup(int AGroupID, const QString &AName, int ACategoryID, int AParentGroupID)
{
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParam(QStringLiteral("GroupID"), AGroupID);
    AnyDB->AddInParam(QStringLiteral("GroupName"), AName);
    AnyDB->AddInParam(QStringLiteral("CategoryID"), ACategoryID);
    AnyDB->AddInParam(QStringLiteral("ParentGroupID"), AParentGroupID);
    return AnyDB->DoInsert(QStringLiteral("t_006_Group")) && GroupList->LoadRecords_All();
}

bool GroupTestDb::InsertFriend(int AFriendID, int AGroupID, const QString &AName)
{
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParam(QStringLiteral("FriendID"), AFriendID);
    AnyDB->AddInParam(QStringLiteral("GroupID"), AGroupID);
    AnyDB->AddInParam(QStringLiteral("FriendName"), AName);
    return AnyDB->DoInsert(QStringLiteral("t_006_RedPacket_Friend"));
}
