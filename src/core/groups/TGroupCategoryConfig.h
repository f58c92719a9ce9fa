#pragma once

#include <QString>

// One group category of the running mini-app, read from a configuration value such as
// "1,t_006_RedPacket_Friend,亲朋好友": number, table of the records filed in its groups, name.
class TGroupCategoryConfig
{
public:
    qint32 CategoryID = 0;
    QString CategoryName;
    QString TableName;

    // True when the number is above 0; a number that does not read gives 0.
    bool ReadOneLine(const QString &ALine);
};
