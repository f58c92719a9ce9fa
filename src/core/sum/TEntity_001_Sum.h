#pragma once

#include "core/db/TMyEntityInfo.h"

#include <QDateTime>

// A row of t_001_Sum: one saved result of the sum calculator.
class TEntity_001_Sum : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_001_Sum)

public:
    qint32 SumID = 0;
    qint32 Kind = 0; // T001_Sum::TKind; 0 is taken as number lines
    QString Title;
    QString InputValuesText; // the input in its stored form (TSumInputText)
    QString InputValuesDesc; // one line describing the input
    qint32 NumberCount = 0;
    double SumQty = 0;
    double SumValue = 0;
    QDateTime CreationDateTime;
    QString Remark;
};
