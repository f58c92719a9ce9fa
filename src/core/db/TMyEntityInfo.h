#pragma once

#include "core/db/TKorBaseEntityInfo.h"

// Base of the entity classes of the tables: loads one record through the global AnyDB.
class TMyEntityInfo : public TKorBaseEntityInfo
{
    KOR_ENTITY_CLASS(TMyEntityInfo)

public:
    // Runs ASQL with the key as where-parameter; true when a row came back (then read).
    bool LoadSingleRecord_ByID(const QString &ASQL, const QString &AKeyFieldName, qint32 AKeyID);
    bool LoadSingleRecord_ByNo(const QString &ASQL, const QString &AKeyFieldName, const QString &AKeyNo);

private:
    bool LoadSingleRecord(const QString &ASQL, const QString &AKeyFieldName, const QVariant &AKey);
};
