#pragma once

#include <QDate>
#include <QString>

// What the household and one friend (or a group of friends) gave each other: the money
// received ("收") and given ("发"), and the last occasion of each direction.
struct T006RelationsSums
{
    int InCount = 0;
    qint64 InMoney = 0;
    int OutCount = 0;
    qint64 OutMoney = 0;
    QDate LastInDay;
    QString LastInReason;
    qint64 LastInMoney = 0;
    QDate LastOutDay;
    QString LastOutReason;
    qint64 LastOutMoney = 0;

    // Received minus given: above 0 the household still owes a gift, below 0 the friend does.
    qint64 Balance() const { return InMoney - OutMoney; }
    bool HasRecords() const { return InCount + OutCount > 0; }
    // "待回礼": the friend gave more than was given back.
    bool IsToReturn() const { return Balance() > 0; }
    // "对方欠": more was given to the friend than received.
    bool IsTheyOwe() const { return Balance() < 0; }

    // Counts and totals of another friend added (the last occasions are not summed).
    void AddTotals(const T006RelationsSums &AOther);
};
