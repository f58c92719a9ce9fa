/*
 * Runs one SQL statement through QSqlQuery, in the order Prepare, Bind, then Execute, Run or Open.
 * Prepare records the names in the order of their marks, and Bind fills the marks by position. The
 * constructor throws if the connection cannot be used, and a failed prepare or execution goes
 * through Fail, which always throws, so the lines after such a call run only on success.
 */
#include "core/db/TDbStatement.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbSqlPlaceholders.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {
// The connection's database, opened again first when its server link broke earlier.
QSqlDatabase ReadyDatabase(TDbConnection *AConnection)
{
    if (AConnection->IsLost())
        AConnection->Reconnect();
    return AConnection->Database();
}
}

TDbStatement::TDbStatement(TDbConnection *AConnection)
    : FConnection(AConnection)
    , FQuery(ReadyDatabase(AConnection))
{
    // FQuery was already built through ReadyDatabase, so a connection still lost here means the
    // reconnect did not succeed.
    if (AConnection->IsLost())
        throw EDbError(TDbConnection::LostConnectionText(AConnection->ReconnectError()), EDbError::NativeClassName());
    if (!AConnection->Connected())
        throw EDbError(QStringLiteral("Connection is not open"));
    // Has to be set before the query is prepared or run.
    FQuery.setForwardOnly(true);
}

void TDbStatement::Fail()
{
    const QSqlError e = FQuery.lastError();
    QString s = e.databaseText().trimmed();
    if (s.isEmpty())
        s = e.text().trimmed();
    if (s.isEmpty())
        s = QStringLiteral("Statement failed");
    if (FConnection->IsRemote() && TDbConnection::IsLostConnectionMessage(s)) {
        // The mark lets the next statement built on this connection try to reconnect; the failed
        // one is not run again.
        FConnection->MarkLost();
        throw EDbError(TDbConnection::LostConnectionText(s), EDbError::NativeClassName());
    }
    throw EDbError(s, EDbError::NativeClassName());
}

void TDbStatement::Prepare(const QString &ASql)
{
    const TDbSqlPlaceholders parsed = TDbSqlPlaceholders::Parse(ASql);
    FNames = parsed.Names;
    if (parsed.PositionalSql.trimmed().isEmpty())
        throw EDbError(QStringLiteral("Command text was not set"));
    if (!FQuery.prepare(parsed.PositionalSql))
        Fail();
}

void TDbStatement::Bind(const TDbParams &AParams)
{
    for (int i = 0; i < FNames.size(); ++i)
        FQuery.bindValue(i, AParams.Value(FNames.at(i)));
}

int TDbStatement::Execute()
{
    if (!FQuery.exec())
        Fail();
    // The driver counts rows of data statements only; structure statements touch none.
    static const QRegularExpression ddl(
        QStringLiteral("^\\s*(create|alter|drop|recreate|comment|grant|revoke|declare|set)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored at the start, so the SET inside an UPDATE does not match.
    if (ddl.match(FQuery.lastQuery()).hasMatch())
        return 0;
    const int rows = FQuery.numRowsAffected();
    // Qt reports -1 when the count is unknown; callers get 0 instead.
    return rows < 0 ? 0 : rows;
}

void TDbStatement::Run()
{
    if (!FQuery.exec())
        Fail();
}

void TDbStatement::Open()
{
    if (!FQuery.exec())
        Fail();
}

int TDbStatement::ExecSql(TDbConnection *AConnection, const QString &ASql, const TDbParams &AParams)
{
    TDbStatement st(AConnection);
    st.Prepare(ASql);
    st.Bind(AParams);
    return st.Execute();
}

QVariant TDbStatement::Scalar(TDbConnection *AConnection, const QString &ASql, const TDbParams &AParams)
{
    TDbStatement st(AConnection);
    st.Prepare(ASql);
    st.Bind(AParams);
    st.Open();
    // Next has to step onto the first row before Value can read it; further rows are ignored.
    return st.Next() ? st.Value(0) : QVariant();
}
