#pragma once

#include "TestProgramFolder.h"

#include <QDate>
#include <QString>

// The gift-money book on a real database file in a temporary program folder: the global
// objects made, the empty database of the program copied, opened, given the book's tables
// by the mini-app's own hook and the friends loaded, as at start.
class GiftbookTestDb
{
public:
    GiftbookTestDb();
    ~GiftbookTestDb();

    bool IsOpen() const;
    QString Path() const { return FPath; }
    TestProgramFolder &Folder() { return FFolder; }

    // Runs one statement on the book's connection; false (with a warning) when it fails.
    bool Exec(const QString &ASQL);
    bool AddFriend(int AFriendID, int AGroupID, const QString &AName, const QString &AAddress = QString(),
                   const QString &ARemark = QString());
    bool AddRecord(int AInOutID, int AFriendID, bool AIsIn, const QString &AReason, int AMoney, const QDate &ADay,
                   const QString &ARemark = QString());
    int Count(const QString &ATableName, const QString &AWhere = QString());
    // Records of the table (its stored, upper-case name) this connection read by a pass over
    // the table rather than through an index, since it was opened (the engine's monitoring).
    qint64 SequentialReads(const QString &AStoredTableName);
    // Reloads the global friend list.
    void ReloadFriends();
    // Key of a seeded first-level group by name.
    int GroupID(const QString &AName);

private:
    TestProgramFolder FFolder;
    QString FPath;
};
