#pragma once

#include "TestProgramFolder.h"

#include <QString>

// A program folder with the global objects and a real database file holding the book's
// tables, opened through AnyDB.
class GridTestDatabase
{
public:
    GridTestDatabase();

    bool IsOpen() const;
    TestProgramFolder &Folder() { return FFolder; }
    // Runs one statement directly (test data); false, with a warning, when it fails.
    bool Exec(const QString &ASQL);
    // One record of t_006_RedPacket_InOut.
    bool AddRecord(int AID, int AFriendID, const QString &AReason, int AMoney, const QString &ARemark);
    bool AddFriend(int AID, int AGroupID, const QString &AName);
    int Count(const QString &ATable);

private:
    TestProgramFolder FFolder;
};
