#pragma once

#include <QString>

// How many gift-money records a friend has and how much was received and given in them.
struct T006FriendRecordTotals
{
    int Count = 0;
    qint64 In = 0;
    qint64 Out = 0;

    // Read through the global database object; all 0 when the query fails.
    static T006FriendRecordTotals Read(qint32 AFriendID);
    // "王芳 有 3 条红包记录（收 800，发 0）"; empty without records.
    QString Text(const QString &AFriendName) const;
};
