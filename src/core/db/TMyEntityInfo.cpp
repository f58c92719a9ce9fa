/*
 * Loads one record by running a query with a key and reading the resulting row into the members of
 * the same names. The two public forms differ only in the key's type and meet in one method that
 * takes a QVariant.
 */
#include "core/db/TMyEntityInfo.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"

#include <memory>

KOR_ENTITY_DEFINE(TMyEntityInfo, TKorBaseEntityInfo)

bool TMyEntityInfo::LoadSingleRecord(const QString &ASQL, const QString &AKeyFieldName, const QVariant &AKey)
{
    if (!AnyDB)
        return false;
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet(ASQL, AKeyFieldName, AKey));
    // On false the members have not been touched and still hold their earlier values.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    ReadFromDataset(ds.get());
    return true;
}

bool TMyEntityInfo::LoadSingleRecord_ByID(const QString &ASQL, const QString &AKeyFieldName, qint32 AKeyID)
{
    return LoadSingleRecord(ASQL, AKeyFieldName, AKeyID);
}

bool TMyEntityInfo::LoadSingleRecord_ByNo(const QString &ASQL, const QString &AKeyFieldName, const QString &AKeyNo)
{
    return LoadSingleRecord(ASQL, AKeyFieldName, AKeyNo);
}
