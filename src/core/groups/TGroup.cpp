/*
 * Stores, changes and deletes one group row through the shared AnyDB and resolves its parent and
 * category names through the global lists. Each database method empties the SQL text and
 * parameters first, because AnyDB is shared and may still hold those of an earlier call. Without
 * AnyDB they return false, and without the lists the name methods fall back to the own name or an
 * empty text.
 */
#include "core/groups/TGroup.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/groups/TGroupCategoryConfigList.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupUtils.h"

TGroup::TGroup(qint32 ACategoryID, qint32 AParentGroupID, const QString &AGroupName)
{
    CategoryID = ACategoryID;
    ParentGroupID = AParentGroupID;
    GroupName = AGroupName;
}

QString TGroup::CategoryName() const
{
    return GroupCategoryConfigList ? GroupCategoryConfigList->GetCategoryName_ByCategoryID(CategoryID) : QString();
}

QString TGroup::FullGroupName() const
{
    if (ParentGroupID <= 0 || !GroupList)
        return GroupName;
    const TGroup *parent = GroupList->Find_ByGroupID(ParentGroupID);
    if (!parent)
        return GroupName;
    // The literal yields two backslashes between the names, so code that splits the full name must
    // look for both.
    return QStringLiteral("%1\\\\%2").arg(parent->GroupName, GroupName);
}

QString TGroup::ParentGroupName() const
{
    if (ParentGroupID <= 0 || !GroupList)
        return QString();
    return GroupList->GetGroupName_ByGroupID(ParentGroupID);
}

bool TGroup::DB_Insert()
{
    // Reset first, so a failed insert does not leave an earlier key that would look like success.
    GroupID = 0;
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParams_FromObject(this, QStringLiteral("all"));
    // Rows of a deleted group keep its key: a new group must not take it over.
    const QString recordTable
        = GroupCategoryConfigList ? GroupCategoryConfigList->GetTableName_ByCategoryID(CategoryID) : QString();
    GroupID
        = AnyDB->DoInsert_ReturnNewNextID(TGroupUtils::GetTableName_Group(), QStringLiteral("GroupID"), recordTable);
    return GroupID > 0;
}

bool TGroup::DB_Update()
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    // The key is left out of the changed values; it goes to DoUpdate separately to pick the row.
    AnyDB->AddInParams_FromObject(this, QStringLiteral("all,-GroupID"));
    return AnyDB->DoUpdate(TGroupUtils::GetTableName_Group(), QStringLiteral("GroupID"), GroupID);
}

bool TGroup::DB_Delete()
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    return AnyDB->DoDelete(TGroupUtils::GetTableName_Group(), QStringLiteral("GroupID"), GroupID);
}

bool TGroup::DB_LoadByID(qint32 AGroupID)
{
    if (!AnyDB || !AnyDB->IsConnected())
        return false;
    AnyDB->ClearSqlTextAndParams();
    return LoadSingleRecord_ByID(
        QStringLiteral("select * from %1 where GroupID=:GroupID").arg(TGroupUtils::GetTableName_Group()),
        QStringLiteral("GroupID"), AGroupID);
}
