#pragma once

#include "core/sum/TEntity_001_Sum.h"

// A saved result of the sum calculator, read and written through the global AnyDB.
class T001_Sum : public TEntity_001_Sum
{
    KOR_ENTITY_CLASS(T001_Sum)

public:
    enum TKind : qint32 { kNumberLines = 1, kNameValues = 2, kGoods = 3 };
    static constexpr auto TableName = "t_001_Sum";

    // Every field to 0 or empty.
    void Clear();
    // Inserts every field with a new SumID (kept in the record); true when the key is positive.
    bool DB_Insert();
    // Every field but SumID, where SumID matches; true when the statement ran.
    bool DB_Update_All();
    // The record of the key; true when found.
    bool Load_ByID(qint32 ASumID);
    // The newest record of the kind; true when there is one.
    bool Load_LastRecord(qint32 AKind);
    // Kinds 0 and 1 are number lines.
    static bool IsNumberLinesKind(qint32 AKind) { return AKind <= kNumberLines; }
};
