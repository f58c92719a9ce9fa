#pragma once

#include <QString>

// One of the vendor's other mini-apps, as listed by the client site.
class TPopularMiniApp
{
public:
    qint32 AppID = 0;
    QString AppName;
    QString ChsName;

    // "006_RedPacket": the number with three digits, "_", AppName.
    QString AppIDName() const;
};
