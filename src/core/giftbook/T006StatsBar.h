#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// One category of a statistics chart (a year, a month, a reason or a first-level group) with
// the count and total of the money received ("收") and given ("发") in it.
struct T006StatsBar
{
    QString Caption;
    // The year, the month (1 to 12) or the first-level group (0 for "(无)"); unused for reasons.
    int Key = 0;
    // The stored reason of a reason's bar ("" for records without one).
    QString Reason;
    int InCount = 0;
    qint64 InMoney = 0;
    int OutCount = 0;
    qint64 OutMoney = 0;

    qint64 Balance() const { return InMoney - OutMoney; }
    qint64 Total() const { return InMoney + OutMoney; }
    int Count() const { return InCount + OutCount; }
    bool operator==(const T006StatsBar &) const = default;
};

// What selects the records behind a bar: a condition on t_006_RedPacket_InOut (written after
// "where", naming the table's columns without alias) with its parameters, and a caption that
// names the bar and the direction.
struct T006StatsWhere
{
    QString Caption;
    QString Condition;
    QList<QPair<QString, QVariant>> Params;
};
