#pragma once

#include <QString>

class QWidget;

// Class operations on the groups of the global group list and the group table.
class TGroupUtils
{
public:
    // "t_<app>_Group" of the running mini-app (t_006_Group).
    static QString GetTableName_Group();

    // False for a key not in the global list.
    static bool IsFirstGroup(qint32 AGroupID);
    static bool IsSecondGroup(qint32 AGroupID);
    static bool IsFirstGroupAndHasChildren(qint32 AGroupID);
    static int GetChildCount(qint32 AGroupID);
    // "(GroupID=5)".
    static QString SQL_Group(qint32 AGroupID);

    // One more than the largest key in the group table and in the category's record table.
    static int DB_GetNextGroupID(qint32 ACategoryID);
    // A first-level group under a new key: the key, or 0 when the insert failed.
    static int DB_InsertGroup(qint32 ACategoryID, const QString &AGroupName);
    // Rows of the category's record table filed in the group; 0 without a table or on failure.
    static int GetDependentRecordCount_ForGroupID(qint32 AGroupID, qint32 AGroupKind);
    // Asks and deletes (row and global list entry); false when refused, declined or failed.
    static bool TryDeleteGroup(QWidget *AHandle, qint32 AGroupID);
};
