/*
 * Record class whose BusinessDateTime starts out invalid, whereas setting it from a NULL gives
 * date-time 0.
 */
#pragma once

#include "core/db/TMyEntityInfo.h"

#include <QDateTime>

// A row of t_006_RedPacket_InOut (IsIn: 1 received, 0 given).
class TEntity_006_RedPacketInOut : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_006_RedPacketInOut)

public:
    qint32 InOutID = 0;
    qint32 FriendID = 0;
    qint32 IsIn = 0;
    QString Reason;
    qint32 Money = 0;
    QDateTime BusinessDateTime;
    QString Remark;
};
