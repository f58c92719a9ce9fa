#pragma once

#include "core/db/TEntity_Group.h"

#include <QString>

// One group of records. A first-level group has ParentGroupID 0 (or less); a second-level
// group names its first-level parent. Names of the parent and the category come from the
// global lists.
class TGroup : public TEntity_Group
{
public:
    TGroup() = default;
    TGroup(qint32 ACategoryID, qint32 AParentGroupID, const QString &AGroupName);

    QString CategoryName() const;
    // "parent\\own" for a second-level group whose parent is known, else the own name.
    QString FullGroupName() const;
    QString ParentGroupName() const;
    bool IsFirstGroup() const { return ParentGroupID == 0; }
    bool IsSecondGroup() const { return ParentGroupID > 0; }
    int Level() const { return ParentGroupID <= 0 ? 1 : 2; }
    qint32 FirstGroupID() const { return ParentGroupID > 0 ? ParentGroupID : GroupID; }

    // Inserts under a new key (stored in GroupID); true when the key is above 0.
    bool DB_Insert();
    bool DB_Update();
    bool DB_Delete();
    bool DB_LoadByID(qint32 AGroupID);
    bool DB_Reload() { return DB_LoadByID(GroupID); }
};
