#pragma once

#include "TestProgramFolder.h"

#include <QString>
#include <QVariant>

class TAnyDB_Firedac_Firebird;
class TDbConnection;

// A real database file in a temporary program folder: the empty database of the program,
// optionally with the gift-money tables, opened through global AnyDB / DmDB objects.
class TestDatabase
{
public:
    explicit TestDatabase(bool AWithBookTables = true, const QString &AFileName = QStringLiteral("mini006.fdb"));
    ~TestDatabase();

    bool IsOpen() const;
    QString Path() const { return FPath; }
    TestProgramFolder &Folder() { return FFolder; }
    TAnyDB_Firedac_Firebird *Db() const;
    TDbConnection *Connection() const;
    // Runs one statement directly (setting up test data); false (with a warning) when it fails.
    bool Exec(const QString &ASQL);
    // The first value of a query, through AnyDB.
    QVariant Scalar(const QString &ASQL);
    bool Reopen();

    // Makes an empty database file from the program's resource.
    static bool MakeEmptyDatabase(const QString &APath);

private:
    TestProgramFolder FFolder;
    QString FPath;
};
