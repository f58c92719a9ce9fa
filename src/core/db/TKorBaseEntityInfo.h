#pragma once

#include "core/db/TEntityClassInfo.h"

#include <QString>

class TDbDataSet;

// Base of every entity record. The columns of a record are the members its entity class
// (the nearest class named "TEntity_..." and the like) declares with KOR_ENTITY_DEFINE,
// in order, named exactly like the table's columns.
class TKorBaseEntityInfo
{
public:
    TKorBaseEntityInfo() = default;
    virtual ~TKorBaseEntityInfo() = default;

    static const TEntityClassInfo &StaticClassInfo();
    virtual const TEntityClassInfo *ClassInfo() const { return &StaticClassInfo(); }

    // The entity class, or none.
    const TEntityClassInfo *GetEntityInfoClass() const { return ClassInfo()->EntityClass(); }

    // Copies the current record of the dataset into the members of the same names; gives the
    // names set, joined by ",". A column that cannot be read is reported in a message box.
    QString ReadFromDataset(TDbDataSet *ADataset);
    // Every member to its empty value; false without an entity class.
    bool ClearEntityInfo();
    // Members selected in this object's entity class that the other's has too, copied from it.
    QString CopyFromOtherInfo(const TKorBaseEntityInfo *AOtherInfo, const QString &AMemberExpression = QString());
    // Members selected in the other's entity class that this object's has too, copied to it.
    QString CopyToOtherInfo(TKorBaseEntityInfo *AOtherInfo, const QString &AMemberExpression = QString()) const;

    // A member's value by name (invalid when there is no such member).
    QVariant MemberValue(const QString &AName) const;
    bool SetMemberValue(const QString &AName, const QVariant &AValue);
};
