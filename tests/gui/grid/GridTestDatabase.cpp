/*
 * Fills in the arguments the grid tests do not vary and passes the rows on to TestDatabase.
 */
#include "GridTestDatabase.h"

GridTestDatabase::GridTestDatabase()
    : TestDatabase(Setup::Globals)
{ }

bool GridTestDatabase::AddRecord(int AID, int AFriendID, const QString &AReason, int AMoney, const QString &ARemark)
{
    // The day stays within 1 to 9: key 3 gives May 4, key 99 gives May 1.
    return TestDatabase::AddRecord(AID, AFriendID, true, AReason, AMoney, QDate(2024, 5, 1 + AID % 9), ARemark);
}

bool GridTestDatabase::AddFriend(int AID, int AGroupID, const QString &AName)
{
    return TestDatabase::AddFriend(AID, AGroupID, AName);
}
