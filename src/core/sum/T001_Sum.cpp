/*
 * Stores and loads saved sums through the shared AnyDB, with the field list declared below driving
 * the mapping between members and columns. Each database method returns false when AnyDB is null,
 * then clears its SQL text and parameters, because an earlier statement may have left some behind.
 * Inserts and updates take their values from this object, while loads write the found row back
 * into it.
 */
#include "core/sum/T001_Sum.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"

#include <memory>

KOR_ENTITY_DEFINE(TEntity_001_Sum, TMyEntityInfo, KOR_MEMBER(SumID), KOR_MEMBER(Kind), KOR_MEMBER(Title),
    KOR_MEMBER(InputValuesText), KOR_MEMBER(InputValuesDesc), KOR_MEMBER(NumberCount), KOR_MEMBER(SumQty),
    KOR_MEMBER(SumValue), KOR_MEMBER(CreationDateTime), KOR_MEMBER(Remark))

KOR_ENTITY_DEFINE(T001_Sum, TEntity_001_Sum)

void T001_Sum::Clear()
{
    ClearEntityInfo();
}

bool T001_Sum::DB_Insert()
{
    // Drops the old key first, so a record without a connection ends with 0 rather than a stale
    // key.
    SumID = 0;
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParams_FromObject(this, QStringLiteral("all"));
    SumID = AnyDB->DoInsert_ReturnNewNextID(QLatin1String(TableName), QStringLiteral("SumID"));
    return SumID > 0;
}

bool T001_Sum::DB_Update_All()
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    // The key is left out of the assigned columns and serves only to find the row.
    AnyDB->AddInParams_FromObject(this, QStringLiteral("all,-SumID"));
    return AnyDB->DoUpdate(QLatin1String(TableName), QStringLiteral("SumID"), SumID);
}

bool T001_Sum::Load_ByID(qint32 ASumID)
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    return LoadSingleRecord_ByID(QStringLiteral("select * from t_001_Sum"), QStringLiteral("SumID"), ASumID);
}

bool T001_Sum::Load_LastRecord(qint32 AKind)
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    // Descending key order with "first 1" yields the highest SumID of the kind.
    AnyDB->AddSqlText(QStringLiteral("select first 1 *"));
    AnyDB->AddSqlText(QStringLiteral("from t_001_Sum"));
    AnyDB->AddSqlText(QStringLiteral("where Kind=:Kind"));
    AnyDB->AddSqlText(QStringLiteral("order by SumID desc"));
    AnyDB->AddWhereParam(QStringLiteral("Kind"), AKind);
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet());
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    ReadFromDataset(ds.get());
    return true;
}
