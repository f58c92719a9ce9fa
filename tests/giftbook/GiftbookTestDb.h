#pragma once

#include "TestDatabase.h"

// The gift-money book on a real database file, as at start (TestDatabase::Setup::AtStart),
// with what the book's tests read of it.
class GiftbookTestDb : public TestDatabase
{
public:
    GiftbookTestDb();
    ~GiftbookTestDb() override;

    // Records of the table (its stored, upper-case name) this connection read by a pass over
    // the table rather than through an index, since it was opened (the engine's monitoring).
    qint64 SequentialReads(const QString &AStoredTableName);
    // Reloads the global friend list.
    void ReloadFriends();
    // Key of a seeded first-level group by name.
    int GroupID(const QString &AName);
};
