#pragma once

#include "core/db/TMyEntityInfo.h"

// A row of the large-text store t_<app>_LargeText.
class TEntity_LargeText : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_LargeText)

public:
    qint32 LargeID = 0;
    QString LargeName;
    QString LargeText;
};
