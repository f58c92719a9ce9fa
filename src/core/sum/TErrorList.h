#pragma once

#include "core/sum/TError.h"

#include <QList>

// The invalid lines of a number text, in line order; the list owns its items.
class TErrorList
{
public:
    void AddOne(qint32 ALineIndex, const QString &ALineString, const QString &ANumberString);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    const TError &Items(int AIndex) const { return FItems.at(AIndex); }
    const TError &operator[](int AIndex) const { return FItems.at(AIndex); }
    QList<TError>::const_iterator begin() const { return FItems.cbegin(); }
    QList<TError>::const_iterator end() const { return FItems.cend(); }
    // The 1-based line numbers joined by "、" ("1、3").
    QString GetLineIndexs() const;

private:
    QList<TError> FItems;
};
