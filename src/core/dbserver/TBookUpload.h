#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDbConnection;

// Copies the local book into the book on a server that nobody has used yet, in one
// transaction on the server: every table's rows, the counts checked before the commit. The
// server's tables must already have the program's structure (see TServerBook).
class TBookUpload
{
public:
    // Table names with the number of rows copied.
    QList<QPair<QString, qint64>> Counts;
    // What went wrong, for the user (empty after success).
    QString Error;

    bool Run(TDbConnection *ALocal, TDbConnection *AServer);
    qint64 TotalRows() const;

    // The user's tables (no views), upper-case as stored.
    static QStringList Tables(TDbConnection *AConnection);
    static QStringList Columns(TDbConnection *AConnection, const QString &ATable);
    static qint64 CountRows(TDbConnection *AConnection, const QString &ATable);

private:
    // Why the server's book is not one to upload into (empty when it is).
    QString ServerInUse(TDbConnection *AServer, const QStringList &ATables, TDbConnection *ALocal);
    void CopyTable(TDbConnection *ALocal, TDbConnection *AServer, const QString &ATable);
};
