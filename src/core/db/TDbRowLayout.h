#pragma once

#include "core/db/TDbFieldType.h"

#include <QList>
#include <QVariant>
#include <cstdint>

// The compact form of one row in memory: a single allocated block holding its size, a NULL
// bit per column, a fixed slot per column (numbers, day and time counts, end offsets) and
// then the texts (UTF-16) and the byte values (memo texts as UTF-8) one after another.
class TDbRowLayout
{
public:
    void Build(const QList<TFieldType> &ATypes);
    int Count() const { return int(FCols.size()); }
    TFieldType Type(int AColumn) const { return FCols.at(AColumn).type; }

    // A new block for the values (one per column, already of the column's kind or convertible).
    uint8_t *Encode(const QVariant *AValues) const;
    QVariant Decode(const uint8_t *ABlock, int AColumn) const;
    bool IsNull(const uint8_t *ABlock, int AColumn) const { return (ABlock[4 + (AColumn >> 3)] >> (AColumn & 7)) & 1; }
    static uint32_t BlockSize(const uint8_t *ABlock);
    static void Free(uint8_t *ABlock);

private:
    struct Col
    {
        TFieldType type = TFieldType::ftUnknown;
        uint32_t slot = 0;
        int varPrev = -1; // column whose end offset is this column's start; -1: after the slots
    };
    QList<Col> FCols;
    QList<int> FVarOrder;
    uint32_t FFixedSize = 0;
};
