#pragma once

#include "core/db/TMyEntityInfo.h"

// A row of t_006_Group (and the group tables of the other mini-apps).
class TEntity_Group : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_Group)

public:
    qint32 GroupID = 0;
    QString GroupName;
    qint32 CategoryID = 0;
    qint32 ParentGroupID = 0;
};
