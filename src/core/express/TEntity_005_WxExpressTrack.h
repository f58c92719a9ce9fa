#pragma once

#include "core/db/TMyEntityInfo.h"

#include <QDateTime>

// A row of t_005_WxExpress_Track: one shipment.
class TEntity_005_WxExpressTrack : public TMyEntityInfo
{
    KOR_ENTITY_CLASS(TEntity_005_WxExpressTrack)

public:
    qint32 TrackID = 0;
    qint32 CompanyID = 0;
    QString WayBillNo; // up to 30 characters
    QString ReceiverAddress; // as typed, line breaks kept; up to 200 characters
    double Freight = 0; // never set by the program
    QDateTime CreationDateTime;
    QString Remark; // up to 500 characters
};
