#pragma once

#include "core/db/TAnyDB.h"

class TDbConnection;
class TDmDB;

// The database object over a connection of the database layer (Qt SQL's Firebird driver):
// every statement runs in a query of its own on the bound connection and its transaction.
class TAnyDB_QtSql : public TAnyDB
{
public:
    TAnyDB_QtSql();
    ~TAnyDB_QtSql() override;

    // Memo texts always go as UTF-8; the switch is kept for callers that set it.
    bool BolbTextIsWideString = false;

    // Adopts a connection (not owned); the data module's form is what the program uses.
    void BindConnection(TDbConnection *AFdConnection);
    void BindConnection(TDmDB *ADmDB);
    void CreateFdConnectionAndTransaction();
    void DestroyConnectionAndTransaction();
    TDbConnection *Connection() const { return FConnection; }

    int ExecuteSql(bool AClearAfter = true) override;
    QVariant SelectScalar(bool AClearAfter = true) override;
    TDbDataSet *SelectDataSet(bool AClearAfter = true) override;
    bool GetIsConnected() override;
    bool OpenConnection(bool AShowError) override;
    bool CloseConnection() override;
    bool ReOpenDatabase();
    bool ReopenConnection();
    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    // Whether the book is on a server (new keys then come from generators).
    bool IsServerBook() const;
    using TAnyDB::GetNextKeyID;
    int GetNextKeyID(const QString &ATableNames, const QString &AKeyFieldName) override;
    int GetNextKeyID(const QString &ATableNames, const QString &AKeyFieldName, const QString &AWhereName,
        qint32 AWhereValue) override;
    QString GetNextKeyNo(const QString &ATableName, const QString &AKeyFieldName, const QDateTime &ADateTime,
        const QString &APre) override;
    using TAnyDB::GetNextNo;
    QString GetNextNo(const QString &ATableName, const QString &ADateFieldName, const QString &AIDFieldName,
        const QDateTime &ADateTime) override;
    using TAnyDB::OpenDataSet;
    bool OpenDataSet(TDbDataSet *ADataSet) override;

    // The connection failure text of OpenConnection for an exception's class and message.
    QString ConnectionFailureText(const QString &AExceptionClassName, const QString &AMessage) const;

protected:
    bool FreshScalar(const QString &ASQL, const TDbParams &AParams, QVariant *AValue) override;

    TDbConnection *FConnection = nullptr;
    bool FOwnsConnection = false;
};
