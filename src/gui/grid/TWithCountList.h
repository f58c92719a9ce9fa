#pragma once

#include <QList>
#include <QString>

struct TIntegerWithCount
{
    qint32 FKey = 0;
    qint32 FCount = 0;
};

struct TStringWithCount
{
    QString FKey;
    qint32 FCount = 0;
};

// (key, count) pairs in the order the keys first came.
class TIntegerWithCountList
{
public:
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const TIntegerWithCount &Item(int AIndex) const { return FItems.at(AIndex); }
    // Counts the key once more, appending it with count 1 when new.
    void AddOne(qint32 AKey);
    const TIntegerWithCount *Find_ByKey(qint32 AKey) const;

private:
    QList<TIntegerWithCount> FItems;
};

class TStringWithCountList
{
public:
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const TStringWithCount &Item(int AIndex) const { return FItems.at(AIndex); }
    // Keys compared without regard to case.
    void AddOne(const QString &AKey);
    const TStringWithCount *Find_ByKey(const QString &AKey) const;
    // Ascending by key, without regard to case.
    void Sort_ByKey();

private:
    QList<TStringWithCount> FItems;
};
