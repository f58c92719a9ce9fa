#pragma once

#include "TestDatabase.h"

#include <QString>
#include <QStringList>

// A program folder of mini-app 006 with the global objects and a real book database
// (TestDatabase::Setup::Globals): the book's tables and eight first groups made by its
// structure script. The group categories are read and the groups loaded.
class GroupTestDb : public TestDatabase
{
public:
    GroupTestDb();

    bool Ok() const { return FOk; }
    QString DbPath() const { return Path(); }
    // Closes the connection, frees and remakes the global objects and opens the file again,
    // as a new start of the program would.
    bool Restart();
    // Runs each statement through the database object (committed on its own).
    bool Exec(const QStringList &ASql);
    int ScalarInt(const QString &ASQL);
    // Removes every group (and the stored order) so that a test sets up its own.
    bool ClearGroups();
    // Inserts a group with the given key straight into the table, then reloads the list.
    bool InsertGroup(int AGroupID, const QString &AName, int ACategoryID, int AParentGroupID);
    bool InsertFriend(int AFriendID, int AGroupID, const QString &AName);

private:
    bool OpenAndLoad();

    bool FOk = false;
};
