#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird 3 server of the test's own: the installed server program run as the current user
// on 127.0.0.1 on a free port, with a root folder of its own (configuration, lock folder,
// security database with a known administrator password, databases), stopped with the object.
class TestFirebirdServer
{
public:
    TestFirebirdServer();
    ~TestFirebirdServer();
    TestFirebirdServer(const TestFirebirdServer &) = delete;
    TestFirebirdServer &operator=(const TestFirebirdServer &) = delete;

    bool IsRunning() const { return FProcess.state() == QProcess::Running; }
    // Why the server did not start (empty when it runs).
    QString ErrorText() const { return FError; }
    QString Host() const { return QStringLiteral("127.0.0.1"); }
    int Port() const { return FPort; }
    static QString AdminUser() { return QStringLiteral("SYSDBA"); }
    QString AdminPassword() const { return FPassword; }
    // The server's root folder; its databases live in DataDir().
    QString RootDir() const { return FRoot.path(); }
    QString DataDir() const { return FRoot.filePath(QStringLiteral("data")); }

    // Makes a database with nothing in it through the server, as its administrator would
    // (16384-byte pages, UTF8); returns its path on the server, empty when that failed.
    QString CreateDatabase(const QString &AFileName);
    // Adds a user of the server with its password.
    bool AddUser(const QString &AUserName, const QString &APassword);
    // Runs a script with isql as a client of this server (as the administrator) against a
    // database on it; the output, and in *AOk whether isql succeeded.
    QString Isql(const QString &ADatabasePath, const QString &AScript, bool *AOk = nullptr) const;
    // Runs a script with isql on a local database file through the embedded engine (the file
    // must not be open in this process).
    static QString LocalIsql(const QString &AFilePath, const QString &AScript, bool *AOk = nullptr);

    // Stops the server process (and its children); Start() runs it again on the same port
    // with the same databases.
    void Stop();
    bool Start();

private:
    bool WriteRoot();
    bool MakeSecurityDatabase();
    QString RunIsql(const QStringList &AArgs, const QString &AScript, bool AOwnRoot, bool *AOk) const;

    QTemporaryDir FRoot;
    QProcess FProcess;
    QString FPassword;
    QString FError;
    int FPort = 0;
};
