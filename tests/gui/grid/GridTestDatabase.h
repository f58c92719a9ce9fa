#pragma once

#include "TestDatabase.h"

// The program's global objects over a database file holding the book's tables
// (TestDatabase::Setup::Globals), with the grid tests' short forms of the book's rows.
class GridTestDatabase : public TestDatabase
{
public:
    GridTestDatabase();

    // One received record of t_006_RedPacket_InOut, on a day of May 2024 chosen by the key.
    bool AddRecord(int AID, int AFriendID, const QString &AReason, int AMoney, const QString &ARemark);
    bool AddFriend(int AID, int AGroupID, const QString &AName);
};
