/*
 * Answers questions about groups from the global list and does the database work around them:
 * choosing new keys, inserting, counting filed records and deleting. Table names are worked out on
 * each call from the running mini-app and the category configuration. A delete checks for
 * subgroups, counts records and asks the user, then deletes the row, and only after that drops the
 * list entry.
 */
#include "core/groups/TGroupUtils.h"

#include "core/config/TMiniAppConfig.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/groups/TGroup.h"
#include "core/groups/TGroupCategoryConfigList.h"
#include "core/groups/TGroupList.h"
#include "core/recycle/TRecycleBin.h"
#include "core/util/TProcedure.h"

#include <algorithm>

namespace {
// Empty when the configuration list is missing, the category is unknown or its table name is
// blank; callers take that as having no record table.
QString recordTableOf(qint32 ACategoryID)
{
    return GroupCategoryConfigList ? GroupCategoryConfigList->GetTableName_ByCategoryID(ACategoryID).trimmed()
                                   : QString();
}
} // namespace

QString TGroupUtils::GetTableName_Group()
{
    // Falls back to "006" while CurrentAppConfig is null.
    const QString app = CurrentAppConfig ? CurrentAppConfig->AppID_00N() : QStringLiteral("006");
    return QStringLiteral("t_%1_Group").arg(app);
}

bool TGroupUtils::IsFirstGroup(qint32 AGroupID)
{
    const TGroup *g = GroupList ? GroupList->Find_ByGroupID(AGroupID) : nullptr;
    return g && g->IsFirstGroup();
}

bool TGroupUtils::IsSecondGroup(qint32 AGroupID)
{
    const TGroup *g = GroupList ? GroupList->Find_ByGroupID(AGroupID) : nullptr;
    return g && g->IsSecondGroup();
}

int TGroupUtils::GetChildCount(qint32 AGroupID)
{
    // Key 0 has to stop here: PickList_Children(0) would pick every group whose ParentGroupID is
    // 0.
    if (!GroupList || AGroupID <= 0)
        return 0;
    return GroupList->PickList_Children(AGroupID)->Count();
}

bool TGroupUtils::IsFirstGroupAndHasChildren(qint32 AGroupID)
{
    return IsFirstGroup(AGroupID) && GetChildCount(AGroupID) > 0;
}

QString TGroupUtils::SQL_Group(qint32 AGroupID)
{
    return QStringLiteral("(GroupID=%1)").arg(AGroupID);
}

int TGroupUtils::DB_GetNextGroupID(qint32 ACategoryID)
{
    if (!AnyDB)
        return 1;
    int id = std::max(1, AnyDB->GetNextKeyID(GetTableName_Group(), QStringLiteral("GroupID")));
    const QString table = recordTableOf(ACategoryID);
    // Records can still carry the key of a deleted group, so their table is asked too. With 8 from
    // the group table and 12 from the records the new key is 12, and the new group does not take
    // over old records.
    if (!table.isEmpty())
        id = std::max(id, AnyDB->GetNextKeyID(table, QStringLiteral("GroupID")));
    return id;
}

int TGroupUtils::DB_InsertGroup(qint32 ACategoryID, const QString &AGroupName)
{
    // The TGroup is a local object and GroupList is not touched, so the new group is not in the
    // global list after this call.
    TGroup g(ACategoryID, 0, AGroupName);
    return g.DB_Insert() ? g.GroupID : 0;
}

int TGroupUtils::GetDependentRecordCount_ForGroupID(qint32 AGroupID, qint32 AGroupKind)
{
    const QString table = recordTableOf(AGroupKind);
    if (table.isEmpty() || !AnyDB)
        return 0;
    // A negative count from the database object is reported as 0.
    return std::max(0, AnyDB->GetRecordCount_ByTableName(table, QStringLiteral("GroupID"), 0, AGroupID));
}

bool TGroupUtils::TryDeleteGroup(QWidget *AHandle, qint32 AGroupID)
{
    TGroup *g = GroupList ? GroupList->Find_ByGroupID(AGroupID) : nullptr;
    if (!g)
        return false;
    // Subgroups block the delete, as their ParentGroupID would be left naming a group that is
    // gone.
    const int children = GetChildCount(AGroupID);
    if (children > 0) {
        TProcedure::MsgBox(AHandle,
            QStringLiteral("【%1】下面还有%2个子组，请先删除子组！").arg(g->GroupName).arg(children), MB_ERROR);
        return false;
    }
    QString question = QStringLiteral("真的要删除分组【%1】吗？").arg(g->GroupName);
    const int records = GetDependentRecordCount_ForGroupID(AGroupID, g->CategoryID);
    if (records > 0) {
        const QString category = g->CategoryName();
        question += QStringLiteral("#13#10#13#10")
            + QStringLiteral("该分组下面还有%1条%2记录，删除分组之后，这些记录只会显示在[全部%3]中！")
                  .arg(records)
                  .arg(category, category);
    }
    if (TProcedure::MsgBox(AHandle, question, MB_QUESTION_YESNO) != ID_YES)
        return false;
    // Looked up again: the list may have been reloaded while the question was open.
    g = GroupList->Find_ByGroupID(AGroupID);
    if (!g)
        return false;
    // The group's row goes to the book's recycle bin in the same transaction as the delete.
    QString failure;
    // The callback reports success only when DB_Delete succeeds and at least one row went, so a
    // row that had already disappeared counts as a failure.
    const bool deleted = TRecycleBin().DeleteWithItem(
        QStringLiteral("分组“%1”").arg(g->GroupName), { { GetTableName_Group(), AGroupID } },
        [g] { return g->DB_Delete() && AnyDB->LastDeleteRowCount >= 1; }, nullptr, &failure);
    if (!deleted) {
        // The group stays where it is; the user can try again.
        TProcedure::MsgBox(AHandle, failure.isEmpty() ? QStringLiteral("删除分组失败，请重试！") : failure, MB_ERROR);
        return false;
    }
    // Comes last because Remove frees g when the list owns it, and the callback and title above
    // still use g.
    GroupList->Remove(g);
    return true;
}
