#pragma once

#include "core/db/TMyEntityInfo.h"

// The one row (ID 1) of t_Sys.
class TEntity_Sys : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_Sys)

public:
    qint32 ID = 0;
    QString Sum1_InputValuesText;
    QString Sum2_InputValuesText;
    QString Sum3_InputValuesText;
};
