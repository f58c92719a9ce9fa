#pragma once

#include <QString>
#include <QStringList>

class TDbConnection;

// A book on a server made ready for the program: a database with nothing in it first gets the
// column types every table uses (what the program's new local file brings along), then the
// mini-app's own structure update runs as for a new file, and every table gets its key
// generator.
class TServerBook
{
public:
    // On the global database object and mini-app hook; the user's message in *AError when it
    // fails. Whether the structure changed in *AChanged.
    static bool PrepareStructure(QString *AError, bool *AChanged = nullptr);

    // The column types; false with the engine's message when one cannot be made.
    static bool EnsureColumnTypes(TDbConnection *AConnection, QString *AError);
    // The key generators of all tables with a one-column primary key. Raises EDbError.
    static void EnsureKeyGenerators(TDbConnection *AConnection);
    // The user's tables with their one-column primary key ("TABLE" -> "KEY").
    static QList<QPair<QString, QString>> TablesWithKey(TDbConnection *AConnection);
};
