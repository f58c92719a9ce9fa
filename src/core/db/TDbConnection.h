#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

// A connection to one Firebird database (the embedded engine for a local file path), with
// its one transaction. Parameters follow the classic names: "DriverID", "Server", "Port",
// "Database", "User_Name", "Password", "CharacterSet" (names without case).
// Without an explicit transaction every statement is committed on its own.
// Failures raise EDbError.
class TDbConnection
{
public:
    TDbConnection();
    ~TDbConnection();
    TDbConnection(const TDbConnection &) = delete;
    TDbConnection &operator=(const TDbConnection &) = delete;

    QString ConnectionDefName;
    bool LoginPrompt = false;
    // Fixed-length text columns lose their trailing blanks when read.
    bool StrsTrim2Len = true;
    // Placeholders of the same name share one value (always so here; kept for callers).
    bool UnifyParams = true;

    void ClearParams();
    void SetParam(const QString &AName, const QString &AValue);
    QString Param(const QString &AName) const;
    QStringList ParamLines() const;

    void Open();
    // Commits an open transaction first; never raises.
    void Close();
    bool Connected() const;

    // Whether the database is on a server (a host is set) rather than a local file.
    bool IsRemote() const;
    // A server connection that broke (the server stopped, the network went away): the link
    // is dropped without a commit, and the next statement opens it again.
    bool IsLost() const { return FLost; }
    void MarkLost();
    // Whether an engine message says the link to the server is gone.
    static bool IsLostConnectionMessage(const QString &AMessage);
    // The user's message for a broken link, with the server's own message.
    static QString LostConnectionText(const QString &AServerMessage);
    // Opens a lost server connection again; false (nothing raised) when it cannot.
    bool Reconnect();
    // Why the last Reconnect() failed.
    QString ReconnectError() const { return FReconnectError; }

    bool InTransaction() const { return FInTransaction; }
    void StartTransaction();
    void Commit();
    void Rollback();

    // The user's own tables and views, upper-case as stored.
    QStringList TableNames() const;
    // Characters per byte count of text columns under the connection's character set.
    int BytesPerChar() const;

    // For the classes of the database layer only.
    QSqlDatabase Database() const;

    // Makes the engine's lock folder usable for this user (call before the first attach).
    static void PrepareEngineEnvironment();
    // Names a UTF-8 character type in the environment when it names none, so that the engine
    // takes UTF-8 file names (call at the start of main, before the application object).
    static void UseUtf8FileNames();

private:
    QString FName;
    QStringList FParamNames;
    QStringList FParamValues;
    bool FInTransaction = false;
    bool FLost = false;
    QString FReconnectError;
};
