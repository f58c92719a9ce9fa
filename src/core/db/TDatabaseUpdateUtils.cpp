/*
 * Runs structure scripts statement by statement and carries on after a database error. A
 * resource's text is cut up by SplitSqlScript, each piece goes through ExecOneSql, and
 * ExecSqlScript commits what is still open at the end. Errors of type EDbError do not reach the
 * caller but land in one record shared by all connections. To learn how a script went, call
 * ClearLastFailure before it and LastFailure after it.
 */
#include "core/db/TDatabaseUpdateUtils.h"

#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbStatement.h"
#include "core/util/TxRes.h"

#include <QStringList>

namespace {
TDatabaseUpdateUtils::TFailure &lastFailure()
{
    static TDatabaseUpdateUtils::TFailure failure;
    return failure;
}

void noteFailure(const QString &AStatement, const QString &AMessage)
{
    // The first failure is kept because later ones often just follow from it, such as an index on
    // a table that could not be created.
    if (lastFailure().IsEmpty())
        lastFailure() = { AStatement, AMessage };
}
} // namespace

TDatabaseUpdateUtils::TFailure TDatabaseUpdateUtils::LastFailure()
{
    return lastFailure();
}

void TDatabaseUpdateUtils::ClearLastFailure()
{
    lastFailure() = {};
}

TDbConnection *TDatabaseUpdateUtils::MainConnection()
{
    return AnyDB ? AnyDB->Connection() : nullptr;
}

bool TDatabaseUpdateUtils::ExecResSql(const QString &AResName)
{
    return ExecResSql(MainConnection(), AResName);
}

bool TDatabaseUpdateUtils::ExecResSql(TDbConnection *AConnection, const QString &AResName)
{
    const QString text = TxRes::LoadText(AResName);
    if (text.trimmed().isEmpty())
        return false;
    return ExecSqlScript(AConnection, text, QStringLiteral("---"));
}

bool TDatabaseUpdateUtils::ExecResSqlUnlessTableExists(
    TDbConnection *AConnection, const QString &ATableName, const QString &AResName)
{
    // A null connection counts as "table absent", so the script is still tried and the failure
    // noted.
    if (IsExistTable(AConnection, ATableName))
        return false;
    ExecResSql(AConnection, AResName);
    return true;
}

QStringList TDatabaseUpdateUtils::SplitSqlScript(const QString &AText, const QString &ASeparator)
{
    QStringList kept;
    QString text = AText;
    // Pairs go first, otherwise the next replacement would turn one CR LF into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1String("//")))
            continue;
        const qsizetype cut = line.indexOf(QLatin1String("//"));
        // A comment at position 0 was already skipped above, so this cuts only trailing ones: "ID
        // integer, // key" keeps "ID integer, ".
        if (cut > 0)
            line.truncate(cut);
        kept.append(line);
    }
    QString script = kept.join(QStringLiteral("\r\n"));
    // The given separator is added to ";" and does not replace it: with "---", the text "A---B;C"
    // yields A, B and C. No statement in a script can therefore contain a ";" of its own.
    if (!ASeparator.isEmpty() && ASeparator != QLatin1String(";"))
        script.replace(ASeparator, QStringLiteral(";"));
    QStringList statements;
    for (QString piece : script.split(QLatin1Char(';'))) {
        piece = piece.trimmed();
        if (!piece.isEmpty())
            statements.append(piece);
    }
    return statements;
}

bool TDatabaseUpdateUtils::ExecSqlScript(TDbConnection *AConnection, const QString &AText, const QString &ASeparator)
{
    // The result is ignored on purpose of the loop going on; ExecOneSql has noted the failure by
    // then.
    for (const QString &sql : SplitSqlScript(AText, ASeparator))
        ExecOneSql(AConnection, sql);
    // A failed commit is noted under the name COMMIT, unless a statement failed earlier. The
    // result is true either way, so it says nothing about success.
    if (AConnection && AConnection->InTransaction()) {
        try {
            AConnection->Commit();
        } catch (const EDbError &e) {
            noteFailure(QStringLiteral("COMMIT"), e.Message());
        }
    }
    return true;
}

bool TDatabaseUpdateUtils::ExecOneSql(TDbConnection *AConnection, const QString &ASQL)
{
    if (!AConnection) {
        noteFailure(ASQL, QStringLiteral("Connection is not open"));
        return false;
    }
    try {
        TDbStatement::ExecSql(AConnection, ASQL);
        return true;
    } catch (const EDbError &e) {
        noteFailure(ASQL, e.Message());
        return false;
    }
}

bool TDatabaseUpdateUtils::IsExistTable(TDbConnection *AConnection, const QString &ATableName)
{
    if (!AConnection)
        return false;
    return AConnection->TableNames().contains(ATableName.trimmed(), Qt::CaseInsensitive);
}

bool TDatabaseUpdateUtils::IsExistTables(TDbConnection *AConnection, const QString &ATableNames)
{
    // The names are fetched once for the whole list. Without a connection nothing exists, so any
    // name given makes the result false.
    const QStringList existing = AConnection ? AConnection->TableNames() : QStringList();
    for (QString name : ATableNames.split(QLatin1Char(','))) {
        name = name.trimmed();
        if (name.isEmpty())
            continue;
        if (!existing.contains(name, Qt::CaseInsensitive))
            return false;
    }
    return true;
}
