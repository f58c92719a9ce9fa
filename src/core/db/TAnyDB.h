#pragma once

#include "core/db/TAnyFieldParamList.h"
#include "core/db/TVarcharFieldList.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDbDataSet;
class TDbDataSource;
class TDbParams;
class TEntityClassInfo;
class TKorBaseEntityInfo;
class TzBlobStream;

enum TAnyDBKind { dbAccess2000, dbFireBird, dbSQLite, dbDBX };

// The one door to the database. It collects a pending statement (SQL lines and named
// parameters), runs it and gives back a row count, a scalar, a list or an open dataset.
// Failures of a statement never escape: the message goes to LastExceptionMessage and the
// result is neutral (-1, 0, empty, false, an inactive dataset). Database-neutral; a concrete
// class runs it over a connection.
class TAnyDB
{
public:
    TAnyDB();
    virtual ~TAnyDB();
    TAnyDB(const TAnyDB &) = delete;
    TAnyDB &operator=(const TAnyDB &) = delete;

    qint32 LastInsertRowCount = -1;
    qint32 LastUpdateRowCount = -1;
    qint32 LastDeleteRowCount = -1;
    QString LastExceptionMessage;
    // The text of the last statement run (for diagnostics).
    QString LastSqlText;

    // ---- operations a concrete class provides ----
    // Runs the pending statement as a command; the rows it touched, -1 on failure or refusal.
    virtual int ExecuteSql(bool AClearAfter = true);
    // The first column of the first row; the byte value 0 when there is none or on failure.
    virtual QVariant SelectScalar(bool AClearAfter = true);
    // A new dataset (the caller frees it): open, or closed when the statement failed.
    virtual TDbDataSet *SelectDataSet(bool AClearAfter = true);
    virtual bool GetIsConnected();
    virtual bool OpenConnection(bool AShowError);
    virtual bool CloseConnection();
    virtual void BeginTrans();
    virtual void CommitTrans();
    virtual void RollbackTrans();
    virtual int GetNextKeyID(const QString &ATableNames, const QString &AKeyFieldName);
    virtual int GetNextKeyID(
        const QString &ATableNames, const QString &AKeyFieldName, const QString &AWhereName, qint32 AWhereValue);
    virtual QString GetNextKeyNo(
        const QString &ATableName, const QString &AKeyFieldName, const QDateTime &ADateTime, const QString &APre);
    virtual QString GetNextNo(const QString &ATableName, const QString &ADateFieldName, const QString &AIDFieldName,
        const QDateTime &ADateTime);
    // Opens the caller's dataset on the pending statement; the statement is emptied always.
    virtual bool OpenDataSet(TDbDataSet *ADataSet);

    bool IsConnected() { return GetIsConnected(); }
    TAnyDBKind DatabaseType() const { return FDatabaseKind; }
    void CommitAndRollbackTrans() { CommitTrans(); }
    void EndTrans(bool AIsCommit) { AIsCommit ? CommitTrans() : RollbackTrans(); }

    // ---- SQL text ----
    // The lines joined, each followed by CR LF.
    QString SqlText() const;
    void SetSqlText(const QString &ASQL);
    const QStringList &SqlLines() const { return FSqlLines; }
    void AddSqlText(const QString &ASQL);
    // %s, %d, %f and %% filled in order from the arguments.
    void AddSqlText(const QString &AFormat, const QVariantList &AArgs);
    // Appends the line with every "#39" turned into an apostrophe.
    void SetSqlNewLine(const QString &AValue);
    void SetNewSqlLine(const QString &AValue) { SetSqlNewLine(AValue); }
    // Appends "(value)" the same way when the value is not empty.
    void SetNewSqlLineWithBracket(const QString &AValue);
    void ClearSqlText() { FSqlLines.clear(); }
    void ClearSqlTextAndParams();
    void ClearParamsAndSqlText() { ClearSqlTextAndParams(); }
    void ClearAll();
    bool ExistWhereSQL() const;
    bool ExistDeleteSQL() const;
    bool ExistInsertSQL() const;
    bool ExistUpdateSQL() const;

    // ---- parameters ----
    TAnyFieldParamList *Params() const { return FAnyFieldParamList; }
    TVarcharFieldList *VarcharFieldList() const { return FVarcharFieldList; }
    TAnyFieldParam *AddParam(TAnyParamDirection ADirection, const QString &AFieldName, const QVariant &AVariantValue,
        const QString &AParamName);
    void AddInParam(const QString &AFieldName, const QVariant &AVariantValue);
    void AddInParam(const QString &AFieldName, const QString &S, int ALimitedLength);
    void AddInParam_Memo(const QString &AFieldName, const QString &S);
    void AddInParam_Stream(const QString &AFieldName, TzBlobStream *ABlobStream);
    void AddWhereParam(const QString &AFieldName, const QVariant &AVariantValue);
    void AddWhereParam(const QString &AFieldName, const QString &AParamName, const QVariant &AVariantValue);
    bool DeleteParam(const QString &AParamName);
    // One parameter per member of the class that the expression selects; the names joined by ",".
    QString AddInParams_ByClass(const TKorBaseEntityInfo *AMyObject, const TEntityClassInfo *AMyClass,
        const QString &AMemberExpression = QString());
    QString AddInParams_FromEntifyInfo(const TKorBaseEntityInfo *AInfo, const QString &AMemberExpression = QString());
    QString AddInParams_FromObject(const TKorBaseEntityInfo *AObject, const QString &AMemberExpression = QString());
    QString AddWhereParams_ByClass(const TKorBaseEntityInfo *AMyObject, const TEntityClassInfo *AMyClass,
        const QString &AMemberExpression = QString());
    QString AddWhereParams_FromEntityInfo(
        const TKorBaseEntityInfo *AInfo, const QString &AMemberExpression = QString());
    QString AddWhereParams_FromObject(const TKorBaseEntityInfo *AObject, const QString &AMemberExpression = QString());
    void SetInParamsValues(const QString &AName, const QVariant &AValue) { AddInParam(AName, AValue); }
    QVariant InParamsValues(const QString &) const { return 0; }
    int InParamsCount() const { return FAnyFieldParamList->InParamsCount(); }

    // ---- LIKE search ----
    void AddSQLText_Likes(const QString &APre, const QString &AFieldNames, const QString &AKey);
    void AddSQLText_And_Likes(const QString &AFieldNames, const QString &AKey)
    {
        AddSQLText_Likes(QStringLiteral("and"), AFieldNames, AKey);
    }
    void AddSQLText_Or_Likes(const QString &AFieldNames, const QString &AKey)
    {
        AddSQLText_Likes(QStringLiteral("or"), AFieldNames, AKey);
    }
    void AddSQLText_Where_Likes(const QString &AFieldNames, const QString &AKey)
    {
        AddSQLText_Likes(QStringLiteral("where"), AFieldNames, AKey);
    }

    // ---- writing ----
    bool DoExecNonQuery(const QString &ASQL = QString());
    bool DoInsert();
    bool DoInsert(const QString &ATableName);
    bool DoInsertHoldSQL(const QString &ATableName);
    bool DoUpdate();
    bool DoUpdate(const QString &ATableName);
    bool DoUpdate(const QString &ATableName, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    bool DoDelete();
    bool DoDelete(const QString &ATableName);
    bool DoDelete(const QString &ATableName, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    bool DoDeleteAllRecords(const QString &ATableName);
    int DoInsert_ReturnNewNextID(
        const QString &ATableName, const QString &AKeyFieldName, const QString &AOtherTableNames = QString());
    int DoPost_ReturnNextID(TDbDataSet *ADataSet, const QString &ATableName, const QString &AKeyFieldName,
        const QString &AOtherTableNames = QString());
    // False (with an error box when AShowErrorBox) for an UPDATE or DELETE without WHERE.
    bool CheckSQL_UpdateDeleteExistWhere(bool AShowErrorBox);

    // ---- reading (the caller frees datasets it gets) ----
    TDbDataSet *DoSelect_DataSet();
    TDbDataSet *DoSelect_DataSet(const QString &ASQL);
    TDbDataSet *DoSelect_DataSet(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    QVariant DoSelect_Scalar(const QString &ASQL = QString());
    QVariant DoSelect_Scalar(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    qint32 DoSelect_ScalarInt(const QString &ASQL = QString());
    qint32 DoSelect_ScalarInt(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    double DoSelect_ScalarFloat(const QString &ASQL = QString());
    double DoSelect_ScalarFloat(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    // Date-time 0 (1899-12-30) when empty or not a date-time.
    QDateTime DoSelect_ScalarDateTime(const QString &ASQL = QString());
    QDateTime DoSelect_ScalarDateTime(
        const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    QString DoSelect_ScalarStr(const QString &ASQL = QString());
    QString DoSelect_ScalarStr(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    bool DoSelect_ScalarVariant(QVariant &V1);
    bool DoSelect_ScalarVariant(QVariant &V1, QVariant &V2);
    bool DoSelect_ScalarVariant(QVariant &V1, QVariant &V2, QVariant &V3);
    bool DoSelect_ScalarVariant(QVariant &V1, QVariant &V2, QVariant &V3, QVariant &V4);
    bool DoSelect_ExistRecord(const QString &ATableName, const QString &AFieldName, const QVariant &AValue);
    bool IsExistRecord_ByFieldNameValue(const QString &ATableName, const QString &AFieldName, const QVariant &AValue);
    bool IsExistFieldValue(const QString &ATableName, const QString &AFieldName, const QVariant &AValue)
    {
        return IsExistRecord_ByFieldNameValue(ATableName, AFieldName, AValue);
    }
    int DoSelect_Strings(const QString &ASQL, QStringList &ss);
    int DoSelect_Strings(
        const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue, QStringList &ss);
    QStringList DoSelect_StringList(const QString &ASQL = QString());
    // "name=value" entries of columns 0 and 1.
    QStringList DoSelect_ValueList(const QString &ASQL = QString());
    QList<qint32> DoSelect_IntegerList(const QString &ASQL = QString());
    QList<qint32> DoSelect_IntegerList(
        const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    int DoSelect_IntegerList(const QString &ASQL, QList<qint32> &AList);
    int DoSelect_IntegerList(
        const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue, QList<qint32> &AList);
    // Column 0 as a key and column 1 as a text of every row (the combobox fillers' source).
    QList<QPair<qint32, QString>> DoSelect_IDTextList(const QString &ASQL);

    // ---- opening the caller's dataset ----
    bool OpenDataSet(TDbDataSet *ADataSet, const QString &ASQL);
    bool OpenDataSet(
        TDbDataSet *ADataSet, const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    bool OpenDataSet_ByDataSource(TDbDataSource *ADataSource);
    bool OpenDataSet_ByDataSource(TDbDataSource *ADataSource, const QString &ASQL);
    bool OpenDataSet_ByDataSource(
        TDbDataSource *ADataSource, const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    bool OpenDataSet_ByID(
        TDbDataSet *ADataSet, const QString &ATableName, const QString &AKeyParamName, const QVariant &AKeyParamValue);
    bool OpenDataSet_NoRecord(TDbDataSet *ADataSet, const QString &ATableName);
    bool OpenDataSet_0Record(TDbDataSet *ADataSet, const QString &ATableName)
    {
        return OpenDataSet_NoRecord(ADataSet, ATableName);
    }
    bool OpenDataSet_NoRecord(TDbDataSet *ADataSet, const QString &ATableName1, const QString &ATableName2);
    bool OpenDataSet_NoRecord_ThenAppend(TDbDataSet *ADataSet, const QString &ATableName);
    QString ReadSingleRecord_EntityInfo(TDbDataSet *ADataSet, TKorBaseEntityInfo *AInfo);

    // ---- key numbers and counts (fresh queries; the pending statement is left alone) ----
    int GetMaxKeyID(const QString &ATableNames, const QString &AKeyFieldName);
    int GetNextKeyID_WithOtherTables(
        const QString &ATableName, const QString &AKeyFieldName, const QString &AOtherTableNames);
    int GetGenerateID(const QString &AGenerateName);
    QString GetNextNo(const QString &ATableName, const QString &ANoFieldName, const QDateTime &ADateTime);
    int GetRecordCount_ByForeignID(const QString &ATableName, const QString &AForeignFieldName, qint32 AForeignID);
    int GetRecordCount_ByTableName(const QString &ATableName, const QString &AFieldName, int ADefWhenError, qint32 N);
    int GetRecordCount_ByTableName(const QString &ATableName, int ADefWhenError);

    // The statement's parameters as bound: memo texts as UTF-8 BLOB texts, numbers for
    // fields ending in "DateTime" as date-times.
    void AssignParamValues(TDbParams &AParams) const;

protected:
    void ResetResults();
    // Appends the where text of the parameters when the SQL text holds no where clause.
    void CompleteWhereClause();
    // Runs a query of its own (the pending statement untouched); false when it failed.
    virtual bool FreshScalar(const QString &ASQL, const TDbParams &AParams, QVariant *AValue);
    int SelectScalarInt(
        const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue, bool AUseKey);
    static QStringList SplitTableNames(QString ATableNames, const QString &ASeparators);

    QStringList FSqlLines;
    TAnyDBKind FDatabaseKind = dbFireBird;
    TAnyFieldParamList *FAnyFieldParamList;
    QStringList FMemberList;
    TVarcharFieldList *FVarcharFieldList;
};
