#pragma once

#include <QString>
#include <QStringList>

class TDbConnection;

// New keys of a book on a server: one generator (sequence) per table, so that two computers
// adding rows at once never take the same key. A generator never hands out a value twice;
// when rows came in without it (an upload, an older program) it is moved past the largest
// key first. Raises EDbError.
class TServerKeys
{
public:
    // The generator's name for a table ("GK_" and the stored table name, at most 31 characters).
    static QString GeneratorName(const QString &ATableName);
    // Makes the generator of a table when it is missing (another computer making it at the
    // same moment is no failure).
    static void Ensure(TDbConnection *AConnection, const QString &ATableName);
    // The next key of ATables.first(): unique among all computers, and above the largest key
    // of every table in ATables.
    static int Next(TDbConnection *AConnection, const QStringList &ATables, const QString &AKeyFieldName);
};
