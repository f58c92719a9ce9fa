#pragma once

#include "core/db/TDbParams.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

class TDbConnection;

// One statement on a connection: named placeholders bound from a parameter list without
// regard to case (a name missing from the list binds NULL; a value whose name the text does
// not use is ignored). For the core's storage code only. Failures raise EDbError.
class TDbStatement
{
public:
    explicit TDbStatement(TDbConnection *AConnection);

    void Prepare(const QString &ASql);
    void Bind(const TDbParams &AParams);
    // Runs a command; the rows it touched.
    int Execute();
    // Runs a command without asking the server how many rows it touched: for statements run
    // once per row of a large batch.
    void Run();
    // Runs a query for reading forwards.
    void Open();
    bool Next() { return FQuery.next(); }
    QVariant Value(int AIndex) const { return FQuery.value(AIndex); }
    QSqlRecord Record() const { return FQuery.record(); }
    QSqlQuery &Query() { return FQuery; }
    const QStringList &ParamNames() const { return FNames; }

    // Prepare, bind and run in one call.
    static int ExecSql(TDbConnection *AConnection, const QString &ASql, const TDbParams &AParams = TDbParams());
    // The first column of a query's first row; an invalid value when there is no row.
    static QVariant Scalar(TDbConnection *AConnection, const QString &ASql, const TDbParams &AParams = TDbParams());

private:
    void Fail();
    TDbConnection *FConnection;
    QSqlQuery FQuery;
    QStringList FNames;
};
