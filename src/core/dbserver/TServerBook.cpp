/*
 * Brings a server database to the structure the program works with. PrepareStructure runs three
 * steps on the one global connection: the column types from the built-in script, the mini-app's
 * structure update, then a key generator for each table whose primary key is one column. The order
 * matters, since tables are declared with the column types and the generators are made for tables
 * found in the catalog. Each step ends the run on failure, with the text for the user in AError.
 */
#include "core/dbserver/TServerBook.h"

#include "core/config/TMiniAppInterface.h"
#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbStatement.h"
#include "core/db/TDmDB.h"
#include "core/db/TServerKeys.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// The statements of the script the program's empty local database is made from.
QStringList ColumnTypeStatements()
{
    QFile f(QStringLiteral(":/RES/mini_empty_fdb_sql"));
    // An unreadable resource gives an empty list, which EnsureColumnTypes reports as a failure
    // before it sends anything to the server.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Comment lines are dropped before the split, since a semicolon in one would cut a
        // statement in two. The split knows no quoting, so a statement must not contain a
        // semicolon itself.
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines.append(line);
    }
    QStringList statements;
    for (const QString &s : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        if (!s.trimmed().isEmpty())
            statements.append(s.trimmed());
    }
    return statements;
}

// Returns the quoted name in its own case, without the quotes, for comparison with the catalog; a
// statement of another kind gives an empty string.
QString DomainName(const QString &AStatement)
{
    static const QRegularExpression re(
        QStringLiteral("^CREATE\\s+DOMAIN\\s+\"([^\"]+)\""), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(AStatement);
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

bool TServerBook::EnsureColumnTypes(TDbConnection *AConnection, QString *AError)
{
    const QStringList statements = ColumnTypeStatements();
    if (statements.isEmpty()) {
        if (AError)
            *AError = QStringLiteral("程序缺少数据库结构脚本，请重新安装软件");
        return false;
    }
    try {
        QStringList existing;
        TDbStatement st(AConnection);
        st.Prepare(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$FIELDS where RDB$SYSTEM_FLAG = 0"));
        st.Open();
        while (st.Next())
            existing.append(st.Value(0).toString());
        for (const QString &statement : statements) {
            const QString domain = DomainName(statement);
            // Types already in the catalog are skipped, so the call can be repeated on a prepared
            // database. A statement without a domain name is run each time.
            if (!domain.isEmpty() && existing.contains(domain))
                continue;
            TDbStatement::ExecSql(AConnection, statement);
        }
    } catch (const EDbError &e) {
        if (AError)
            *AError = QStringLiteral("服务器上的数据库不能建立数据表结构：\n%1").arg(e.Message());
        return false;
    }
    return true;
}

// The count is the number of columns in the key. With exactly one, min() simply yields its name; a
// table keyed on two columns counts 2 and is left out.
QList<QPair<QString, QString>> TServerBook::TablesWithKey(TDbConnection *AConnection)
{
    QList<QPair<QString, QString>> tables;
    TDbStatement st(AConnection);
    st.Prepare(QStringLiteral(
        "select trim(c.RDB$RELATION_NAME), min(trim(s.RDB$FIELD_NAME)), count(*) from RDB$RELATION_CONSTRAINTS c "
        "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "join RDB$RELATIONS r on r.RDB$RELATION_NAME = c.RDB$RELATION_NAME "
        "where c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
        "group by 1 order by 1"));
    st.Open();
    while (st.Next()) {
        if (st.Value(2).toInt() == 1)
            tables.append({ st.Value(0).toString(), st.Value(1).toString() });
    }
    return tables;
}

void TServerBook::EnsureKeyGenerators(TDbConnection *AConnection)
{
    for (const auto &table : TablesWithKey(AConnection))
        TServerKeys::Ensure(AConnection, table.first);
}

bool TServerBook::PrepareStructure(QString *AError, bool *AChanged)
{
    if (AChanged)
        *AChanged = false;
    TDbConnection *connection = DmDB ? DmDB->FDConnection1 : nullptr;
    if (!AnyDB || !connection || !connection->Connected()) {
        if (AError)
            *AError = QStringLiteral("没有连接到服务器上的数据库");
        return false;
    }
    if (!EnsureColumnTypes(connection, AError))
        return false;
    const bool changed = MiniAppInterface && MiniAppInterface->TryUpdateDatabaseStruct();
    if (MiniAppInterface) {
        // The update's return value only tells whether something changed, so a failure has to be
        // asked for separately.
        if (const QString failure = MiniAppInterface->DatabaseStructFailure(); !failure.isEmpty()) {
            if (AError)
                *AError = failure;
            return false;
        }
    }
    // The connection is reopened after a change and before the generators are made, so that the
    // catalog is read on a fresh connection.
    if (changed) {
        AnyDB->CloseConnection();
        if (!AnyDB->OpenConnection(false)) {
            if (AError)
                *AError = AnyDB->LastExceptionMessage;
            return false;
        }
    }
    try {
        EnsureKeyGenerators(connection);
    } catch (const EDbError &e) {
        if (AError)
            *AError = QStringLiteral("服务器上的数据库不能建立编号生成器：\n%1").arg(e.Message());
        return false;
    }
    if (AChanged)
        *AChanged = changed;
    return true;
}
