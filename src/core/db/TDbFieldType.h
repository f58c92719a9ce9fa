/*
 * Defines the column types, field kinds and dataset states, with tests that group the types.
 * Integers also count as numeric; otherwise the groups do not overlap. Boolean, blob and unknown
 * belong to none, so code using the tests must handle those apart.
 */
#pragma once

enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,
    ftBlob,
};

enum class TFieldKind { fkData, fkCalculated };

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

inline bool IsTextFieldType(TFieldType t)
{
    return t == TFieldType::ftString || t == TFieldType::ftMemo;
}
inline bool IsIntegerFieldType(TFieldType t)
{
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftLargeint;
}
inline bool IsNumericFieldType(TFieldType t)
{
    return IsIntegerFieldType(t) || t == TFieldType::ftFloat || t == TFieldType::ftBCD;
}
inline bool IsDateTimeFieldType(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime;
}
