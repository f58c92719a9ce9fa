#pragma once

#include <QString>

class TAnyDB_Firedac_Firebird;

// Where the book lives: the local file (the default) or a database on a Firebird server.
// Kept in Options.ini without the password, which stays in the system keyring.
class TBookLocation
{
public:
    bool OnServer = false;
    QString Host;
    int Port = 3050;
    // The database path on the server or its alias.
    QString Database;
    QString UserName;

    // "DatabaseLocation-00N": each mini-app of a folder has its own book.
    static QString SectionName();
    void Load(const QString &AIniPath);
    bool Save(const QString &AIniPath) const;
    // The empty string when the server settings are complete, else what is missing.
    QString Problem() const;
    // What the user sees: "host:port/database".
    QString DisplayName() const;
    // The name of the password in the keyring.
    QString KeyringKey() const;
    // Points the database object at this server (UTF8).
    void Apply(TAnyDB_Firedac_Firebird *ADb, const QString &APassword) const;
};
