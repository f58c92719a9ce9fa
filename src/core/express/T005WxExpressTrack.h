#pragma once

#include "core/express/TEntity_005_WxExpressTrack.h"

// One shipment of the express waybill helper: stored, read back, and turned into the text
// the user sends himself with WeChat.
class T005WxExpressTrack : public TEntity_005_WxExpressTrack
{
    KOR_ENTITY_CLASS(T005WxExpressTrack)

public:
    // Inserts every member under a new key (one more than the largest in use); TrackID is the
    // new key, 0 when the insert failed. True when it is above 0.
    bool DB_Insert();
    // The shipment with the key; false when there is none.
    bool Load_ByID(qint32 ATrackID);
    // The company's most recent shipment (highest key); false when it has none.
    bool Load_Last_ByCompanyID(qint32 ACompanyID);

    // The message: header, the address as one line, the number, the fill-in address, the SF
    // warning for a 14-character SF number, the day; CR LF after every line. Empty when the
    // company is unknown.
    QString MakeText_WxCode() const;
    // The message with the remark below it (the view dialog's text). Empty when the company is
    // unknown.
    QString MakeText_WxCodeWithRemark() const;

    static const char *const TableName;
};
