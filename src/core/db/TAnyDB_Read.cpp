/*
 * Puts together queries for scalars, lists and datasets, runs them through the overridable
 * SelectScalar, SelectDataSet and OpenDataSet, and converts what comes back. The usual path is to
 * set the SQL text, add a key parameter, complete the where clause and then execute, and the
 * execution also clears the pending statement. An empty SQL argument means that the text collected
 * earlier is used. The list readers own the dataset they get and free it on return. Values that
 * are NULL or can't be converted become 0, an empty text or date-time 0 instead of raising an
 * error.
 */
#include "core/db/TAnyDB.h"

#include "core/db/EDbError.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbDataSource.h"
#include "core/db/TDbDateTime.h"
#include "core/db/TKorBaseEntityInfo.h"

#include <memory>

namespace {
// Column AColumn of every row, for the list readers; an inactive dataset reads as empty.
template <class F> void ForEachRow(TDbDataSet *ADataSet, F AVisit)
{
    if (!ADataSet || !ADataSet->Active())
        return;
    for (int r = 0; r < ADataSet->RecordCount(); ++r)
        AVisit(r);
}

// Text of one cell, empty for NULL and for a column the query doesn't have, so callers needn't
// check the column count. Field must not be called with a column out of range, hence the test
// comes first.
QString CellText(TDbDataSet *ADataSet, int ARow, int AColumn)
{
    if (AColumn >= ADataSet->FieldCount())
        return QString();
    const TDbField *f = ADataSet->Field(AColumn);
    const QVariant v = ADataSet->RowValue(ARow, f);
    if (v.isNull())
        return QString();
    // Blob content is taken as UTF-8 text.
    if (f->DataType() == TFieldType::ftBlob)
        return QString::fromUtf8(v.toByteArray());
    // Dates and fractional numbers use the format of their field; the general conversion of
    // QVariant would ignore it.
    if (IsDateTimeFieldType(f->DataType()) || f->DataType() == TFieldType::ftFloat
        || f->DataType() == TFieldType::ftBCD)
        return f->FormatValue(v);
    return v.toString();
}

// NULL, a missing column and text that isn't a number all read as 0, so a 0 in the result doesn't
// prove that a 0 is stored.
qint32 CellInt(TDbDataSet *ADataSet, int ARow, int AColumn)
{
    if (AColumn >= ADataSet->FieldCount())
        return 0;
    const QVariant v = ADataSet->RowValue(ARow, ADataSet->Field(AColumn));
    return v.isNull() ? 0 : v.toInt();
}
}

// ---- datasets and scalars ----

TDbDataSet *TAnyDB::DoSelect_DataSet()
{
    // Has to come before SelectDataSet, which sends the text as it stands.
    CompleteWhereClause();
    return SelectDataSet(true);
}

TDbDataSet *TAnyDB::DoSelect_DataSet(const QString &ASQL)
{
    // An empty ASQL keeps the statement built so far, which lets callers collect it piece by piece
    // and then call this without a text.
    if (!ASQL.isEmpty())
        SetSqlText(ASQL);
    return DoSelect_DataSet();
}

TDbDataSet *TAnyDB::DoSelect_DataSet(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    if (!ASQL.isEmpty())
        SetSqlText(ASQL);
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return DoSelect_DataSet();
}

QVariant TAnyDB::DoSelect_Scalar(const QString &ASQL)
{
    if (!ASQL.isEmpty())
        SetSqlText(ASQL);
    CompleteWhereClause();
    return SelectScalar(true);
}

QVariant TAnyDB::DoSelect_Scalar(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    if (!ASQL.isEmpty())
        SetSqlText(ASQL);
    AddWhereParam(AKeyParamName, AKeyParamValue);
    // SelectScalar doesn't complete the where clause itself, so this has to happen after the key
    // parameter is added and before the query runs.
    CompleteWhereClause();
    return SelectScalar(true);
}

namespace {
qint32 ToInt(const QVariant &V)
{
    if (V.isNull() || !V.isValid())
        return 0;
    bool ok = false;
    // Text is trimmed and parsed as a whole: " 12 " gives 12, whereas "12a" and a number too large
    // for 32 bits give 0.
    const qint32 x = V.metaType().id() == QMetaType::QString ? V.toString().trimmed().toInt(&ok) : V.toInt(&ok);
    return ok ? x : 0;
}

double ToFloat(const QVariant &V)
{
    if (V.isNull() || !V.isValid())
        return 0.0;
    bool ok = false;
    // The same rule as in ToInt: text has to be a number from end to end, or the result is 0.0.
    const double x = V.metaType().id() == QMetaType::QString ? V.toString().trimmed().toDouble(&ok) : V.toDouble(&ok);
    return ok ? x : 0.0;
}

QDateTime ToDateTime(const QVariant &V)
{
    if (V.isNull() || !V.isValid())
        return TDbDateTime::Zero();
    const int t = V.metaType().id();
    if (t == QMetaType::QDateTime)
        return V.toDateTime();
    // A plain date becomes midnight of that day.
    if (t == QMetaType::QDate)
        return QDateTime(V.toDate(), QTime(0, 0));
    // Only a Double is read as a date serial. An integer goes on to the general conversion, which
    // can't turn it into a date, so the 0 that SelectScalar returns for an empty result ends as
    // date-time 0.
    if (t == QMetaType::Double)
        return TDbDateTime::FromSerial(V.toDouble());
    const QDateTime dt = V.toDateTime();
    return dt.isValid() ? dt : TDbDateTime::Zero();
}

QString ToStr(const QVariant &V)
{
    if (V.isNull() || !V.isValid())
        return QString();
    if (V.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(V.toByteArray());
    return V.toString();
}
}

qint32 TAnyDB::DoSelect_ScalarInt(const QString &ASQL)
{
    // No row, a NULL, an unreadable value and a failed query all come out as 0. A caller that must
    // tell a failure apart has to look at LastExceptionMessage.
    return ToInt(DoSelect_Scalar(ASQL));
}
qint32 TAnyDB::DoSelect_ScalarInt(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    return ToInt(DoSelect_Scalar(ASQL, AKeyParamName, AKeyParamValue));
}
double TAnyDB::DoSelect_ScalarFloat(const QString &ASQL)
{
    return ToFloat(DoSelect_Scalar(ASQL));
}
double TAnyDB::DoSelect_ScalarFloat(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    return ToFloat(DoSelect_Scalar(ASQL, AKeyParamName, AKeyParamValue));
}
QDateTime TAnyDB::DoSelect_ScalarDateTime(const QString &ASQL)
{
    return ToDateTime(DoSelect_Scalar(ASQL));
}
QDateTime TAnyDB::DoSelect_ScalarDateTime(
    const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    return ToDateTime(DoSelect_Scalar(ASQL, AKeyParamName, AKeyParamValue));
}
QString TAnyDB::DoSelect_ScalarStr(const QString &ASQL)
{
    return ToStr(DoSelect_Scalar(ASQL));
}
QString TAnyDB::DoSelect_ScalarStr(const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    return ToStr(DoSelect_Scalar(ASQL, AKeyParamName, AKeyParamValue));
}

bool TAnyDB::DoSelect_ScalarVariant(QVariant &V1, QVariant &V2, QVariant &V3, QVariant &V4)
{
    std::unique_ptr<TDbDataSet> ds(DoSelect_DataSet());
    // False for a failed query as well as for one without records; the output variables then keep
    // what the caller had in them.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    QVariant *out[] = { &V1, &V2, &V3, &V4 };
    for (int i = 0; i < 4; ++i) {
        // Only the first record is read. With two columns V1 and V2 are set, while V3 and V4 stay
        // as they were.
        if (i < ds->FieldCount())
            *out[i] = ds->RowValue(0, ds->Field(i));
    }
    return true;
}

bool TAnyDB::DoSelect_ScalarVariant(QVariant &V1)
{
    // The locals take the columns the caller didn't ask for, so the query may return more than
    // one.
    QVariant a, b, c;
    return DoSelect_ScalarVariant(V1, a, b, c);
}

bool TAnyDB::DoSelect_ScalarVariant(QVariant &V1, QVariant &V2)
{
    QVariant a, b;
    return DoSelect_ScalarVariant(V1, V2, a, b);
}

bool TAnyDB::DoSelect_ScalarVariant(QVariant &V1, QVariant &V2, QVariant &V3)
{
    QVariant a;
    return DoSelect_ScalarVariant(V1, V2, V3, a);
}

bool TAnyDB::DoSelect_ExistRecord(const QString &ATableName, const QString &AFieldName, const QVariant &AValue)
{
    // Discards a statement the caller may have been building, so this can't be called halfway
    // through collecting one.
    ClearSqlTextAndParams();
    SetSqlText(QStringLiteral("select * from %1 ").arg(ATableName));
    AddWhereParam(AFieldName, AValue);
    std::unique_ptr<TDbDataSet> ds(DoSelect_DataSet());
    // A failed query also counts as no record. The matching records themselves are selected here,
    // whereas IsExistRecord_ByFieldNameValue lets the database count them and fetches a single
    // number.
    return ds && ds->Active() && !ds->IsEmpty();
}

bool TAnyDB::IsExistRecord_ByFieldNameValue(
    const QString &ATableName, const QString &AFieldName, const QVariant &AValue)
{
    ClearSqlTextAndParams();
    SetSqlText(QStringLiteral("select count(*) from %1").arg(ATableName));
    AddWhereParam(AFieldName, AValue);
    // Called without a text, so it runs the statement set above. A failed query reads as 0 and
    // thus as not existing.
    return DoSelect_ScalarInt() > 0;
}

// ---- lists ----

int TAnyDB::DoSelect_Strings(const QString &ASQL, QStringList &ss)
{
    // Emptied before the query, so after a failure the caller gets an empty list and a result of
    // 0, not the entries of an earlier call.
    ss.clear();
    std::unique_ptr<TDbDataSet> ds(DoSelect_DataSet(ASQL));
    // NULL is added as an empty text instead of being left out, so entry n belongs to row n.
    ForEachRow(ds.get(), [&](int r) { ss.append(CellText(ds.get(), r, 0)); });
    return int(ss.size());
}

int TAnyDB::DoSelect_Strings(
    const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue, QStringList &ss)
{
    ss.clear();
    std::unique_ptr<TDbDataSet> ds(DoSelect_DataSet(ASQL, AKeyParamName, AKeyParamValue));
    ForEachRow(ds.get(), [&](int r) { ss.append(CellText(ds.get(), r, 0)); });
    return int(ss.size());
}

QStringList TAnyDB::DoSelect_StringList(const QString &ASQL)
{
    QStringList list;
    DoSelect_Strings(ASQL, list);
    return list;
}

QStringList TAnyDB::DoSelect_ValueList(const QString &ASQL)
{
    QStringList list;
    std::unique_ptr<TDbDataSet> ds(DoSelect_DataSet(ASQL));
    // Each row becomes "first=second", and a row with 5 and NULL gives "5=". A query with fewer
    // than two columns gives an empty list.
    if (ds && ds->Active() && ds->FieldCount() >= 2)
        ForEachRow(ds.get(),
            [&](int r) { list.append(CellText(ds.get(), r, 0) + QLatin1Char('=') + CellText(ds.get(), r, 1)); });
    return list;
}

QList<qint32> TAnyDB::DoSelect_IntegerList(const QString &ASQL)
{
    QList<qint32> list;
    DoSelect_IntegerList(ASQL, list);
    return list;
}

QList<qint32> TAnyDB::DoSelect_IntegerList(
    const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    QList<qint32> list;
    DoSelect_IntegerList(ASQL, AKeyParamName, AKeyParamValue, list);
    return list;
}

int TAnyDB::DoSelect_IntegerList(const QString &ASQL, QList<qint32> &AList)
{
    AList.clear();
    std::unique_ptr<TDbDataSet> ds(DoSelect_DataSet(ASQL));
    // A NULL adds a 0, so the list has as many entries as there are rows, in their order and with
    // duplicates.
    ForEachRow(ds.get(), [&](int r) { AList.append(CellInt(ds.get(), r, 0)); });
    return int(AList.size());
}

int TAnyDB::DoSelect_IntegerList(
    const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue, QList<qint32> &AList)
{
    AList.clear();
    std::unique_ptr<TDbDataSet> ds(DoSelect_DataSet(ASQL, AKeyParamName, AKeyParamValue));
    ForEachRow(ds.get(), [&](int r) { AList.append(CellInt(ds.get(), r, 0)); });
    return int(AList.size());
}

QList<QPair<qint32, QString>> TAnyDB::DoSelect_IDTextList(const QString &ASQL)
{
    QList<QPair<qint32, QString>> list;
    std::unique_ptr<TDbDataSet> ds(DoSelect_DataSet(ASQL));
    // With a single column the text of each pair stays empty, because CellText checks the column
    // range. Rows with the same number stay separate pairs.
    ForEachRow(ds.get(), [&](int r) { list.append({ CellInt(ds.get(), r, 0), CellText(ds.get(), r, 1) }); });
    return list;
}

// ---- the caller's dataset ----

bool TAnyDB::OpenDataSet(TDbDataSet *ADataSet, const QString &ASQL)
{
    if (!ASQL.isEmpty())
        SetSqlText(ASQL);
    // The dataset stays the caller's; the overload called here fills it and clears the pending
    // statement whether or not that works.
    return OpenDataSet(ADataSet);
}

bool TAnyDB::OpenDataSet(
    TDbDataSet *ADataSet, const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    if (!ASQL.isEmpty())
        SetSqlText(ASQL);
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return OpenDataSet(ADataSet);
}

bool TAnyDB::OpenDataSet_ByDataSource(TDbDataSource *ADataSource)
{
    // A missing data source is passed on as a null dataset: OpenDataSet then returns false, but
    // still clears the pending statement.
    return OpenDataSet(ADataSource ? ADataSource->DataSet() : nullptr);
}

bool TAnyDB::OpenDataSet_ByDataSource(TDbDataSource *ADataSource, const QString &ASQL)
{
    return OpenDataSet(ADataSource ? ADataSource->DataSet() : nullptr, ASQL);
}

bool TAnyDB::OpenDataSet_ByDataSource(
    TDbDataSource *ADataSource, const QString &ASQL, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    return OpenDataSet(ADataSource ? ADataSource->DataSet() : nullptr, ASQL, AKeyParamName, AKeyParamValue);
}

bool TAnyDB::OpenDataSet_ByID(
    TDbDataSet *ADataSet, const QString &ATableName, const QString &AKeyParamName, const QVariant &AKeyParamValue)
{
    // The key name serves as both column and parameter name: "ID" gives "where ID=:ID", and
    // AddWhereParam supplies the value under that name. AddSqlText extends a text already pending,
    // so none should be left when this is called.
    AddSqlText(QStringLiteral("select * from %1 where %2=:%2").arg(ATableName, AKeyParamName));
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return OpenDataSet(ADataSet);
}

// The engine answers a false condition such as "where 1=2" by reading every record;
// "first 0" gives the same columns without reading any.
bool TAnyDB::OpenDataSet_NoRecord(TDbDataSet *ADataSet, const QString &ATableName)
{
    AddSqlText(QStringLiteral("select first 0 * from %1").arg(ATableName));
    return OpenDataSet(ADataSet);
}

bool TAnyDB::OpenDataSet_NoRecord(TDbDataSet *ADataSet, const QString &ATableName1, const QString &ATableName2)
{
    // Two calls build one statement. It gives the columns of both tables side by side, and since
    // no record is fetched the tables need no join condition.
    AddSqlText(QStringLiteral("select first 0 A.* , B.* "));
    AddSqlText(QStringLiteral("from %1 A, %2 B").arg(ATableName1, ATableName2));
    return OpenDataSet(ADataSet);
}

bool TAnyDB::OpenDataSet_NoRecord_ThenAppend(TDbDataSet *ADataSet, const QString &ATableName)
{
    // Success also guarantees that ADataSet isn't null, as OpenDataSet returns false for null; the
    // code below relies on that.
    if (!OpenDataSet_NoRecord(ADataSet, ATableName))
        return false;
    try {
        ADataSet->Append();
        ADataSet->Edit();
        for (TDbField *f : ADataSet->Fields()) {
            // Calculated fields aren't written, and a field that already has a value after Append
            // keeps it.
            if (f->IsCalculated() || !f->IsNull())
                continue;
            switch (f->DataType()) {
            case TFieldType::ftString:
            case TFieldType::ftMemo:
                // An empty string, not a null one: QString() would be null, and the point of this
                // loop is to replace NULL.
                f->SetAsString(QStringLiteral(""));
                break;
            case TFieldType::ftSmallint:
            case TFieldType::ftInteger:
            case TFieldType::ftLargeint:
            case TFieldType::ftFloat:
            case TFieldType::ftBCD:
                f->SetValue(0);
                break;
            case TFieldType::ftBoolean:
                f->SetAsBoolean(false);
                break;
            case TFieldType::ftDate:
            case TFieldType::ftTime:
            case TFieldType::ftDateTime:
                // Date and time fields get a fixed start value, which is not the moment of the
                // call.
                f->SetAsDateTime(TDbDateTime::FromSerial(2.0));
                break;
            default:
                // Types not listed, blobs among them, stay NULL.
                break;
            }
        }
    } catch (const EDbError &e) {
        LastExceptionMessage = e.Message();
        // The dataset stays open with the record filled as far as the loop got; nothing is
        // cancelled here.
        return false;
    }
    return true;
}

QString TAnyDB::ReadSingleRecord_EntityInfo(TDbDataSet *ADataSet, TKorBaseEntityInfo *AInfo)
{
    if (!ADataSet || !AInfo)
        return QString();
    return AInfo->ReadFromDataset(ADataSet);
}
