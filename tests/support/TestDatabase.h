#pragma once

#include "TestProgramFolder.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TAnyDB_Firedac_Firebird;
class TDbConnection;

// A real database file in a temporary program folder: the empty database of the program,
// opened through the global AnyDB / DmDB objects, set up as far as the test needs.
class TestDatabase
{
public:
    enum class Setup {
        // Database objects of its own; the empty database only.
        Bare,
        // Database objects of its own; the gift-money tables made by the structure script.
        BookTables,
        // The program's global objects; the gift-money tables made by the structure script.
        Globals,
        // The program's global objects; the tables made by the mini-app's own hook, then the
        // groups and the mini-app's global data (the friends) loaded, as at start.
        AtStart,
    };

    explicit TestDatabase(bool AWithBookTables = true, const QString &AFileName = QStringLiteral("mini006.fdb"));
    explicit TestDatabase(Setup ASetup, const QString &AFileName = QStringLiteral("mini006.fdb"));
    virtual ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool IsOpen() const;
    QString Path() const { return FPath; }
    TestProgramFolder &Folder() { return FFolder; }
    TAnyDB_Firedac_Firebird *Db() const;
    TDbConnection *Connection() const;
    // Whether making the tables changed the file (false when there was nothing to make).
    bool TablesMade() const { return FTablesMade; }

    // Runs one statement directly (setting up test data); false (with a warning) when it fails.
    bool Exec(const QString &ASQL);
    // The first value of a query, through AnyDB.
    QVariant Scalar(const QString &ASQL);
    bool Reopen();

    // Rows of the book's tables, written directly; false (with a warning) when it fails.
    bool AddFriend(int AFriendID, int AGroupID, const QString &AName, const QString &AAddress = QString(),
        const QString &ARemark = QString());
    bool AddRecord(int AInOutID, int AFriendID, bool AIsIn, const QString &AReason, int AMoney, const QDate &ADay,
        const QString &ARemark = QString());
    int Count(const QString &ATableName, const QString &AWhere = QString());

    // Makes an empty database file from the program's resource.
    static bool MakeEmptyDatabase(const QString &APath);

private:
    TestProgramFolder FFolder;
    QString FPath;
    Setup FSetup;
    bool FTablesMade = false;
};
