#pragma once

#include <QString>

class TDbConnection;

// Structure scripts and table checks. A script's statements end with ";" (or a given
// separator, "---" for the scripts kept as resources); lines starting with "//" are comments
// and "//" ends a line's text. A failing statement is skipped and the rest still runs.
class TDatabaseUpdateUtils
{
public:
    // The first statement that failed since the last ClearLastFailure, with the engine's reason.
    struct TFailure
    {
        QString Statement;
        QString Message;
        bool IsEmpty() const { return Statement.isEmpty() && Message.isEmpty(); }
    };
    static TFailure LastFailure();
    static void ClearLastFailure();

    // The script of the resource through the global database object; false when missing or empty.
    static bool ExecResSql(const QString &AResName);
    static bool ExecResSql(TDbConnection *AConnection, const QString &AResName);
    // Runs every statement, commits once at the end; true.
    static bool ExecSqlScript(
        TDbConnection *AConnection, const QString &AText, const QString &ASeparator = QStringLiteral(";"));
    static bool ExecOneSql(TDbConnection *AConnection, const QString &ASQL);
    // The statements a script holds, in order, after comments and separators are dealt with.
    static QStringList SplitSqlScript(const QString &AText, const QString &ASeparator = QStringLiteral(";"));

    // Tables, views and synonyms of the user's own, names without regard to case.
    static bool IsExistTable(TDbConnection *AConnection, const QString &ATableName);
    // Names separated by ","; true when every one exists (and for an empty list).
    static bool IsExistTables(TDbConnection *AConnection, const QString &ATableNames);
    // Runs the resource's script unless ATableName exists already; true when it ran.
    static bool ExecResSqlUnlessTableExists(
        TDbConnection *AConnection, const QString &ATableName, const QString &AResName);
    // The connection of the global database object.
    static TDbConnection *MainConnection();
};
