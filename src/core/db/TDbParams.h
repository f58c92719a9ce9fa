#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Named values bound to a statement. Names are compared without case; when a name occurs
// twice the later value wins (every occurrence of a placeholder gets the same value).
struct TDbParam
{
    QString Name;
    QVariant Value;
};

class TDbParams
{
public:
    void Clear() { FItems.clear(); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    int Count() const { return int(FItems.size()); }
    const TDbParam &At(int AIndex) const { return FItems.at(AIndex); }

    // Replaces the value of a parameter of that name, or appends one.
    void SetValue(const QString &AName, const QVariant &AValue);
    // The value bound for the name (the last one given), or an invalid variant.
    QVariant Value(const QString &AName, bool *AFound = nullptr) const;
    bool Contains(const QString &AName) const;

private:
    QList<TDbParam> FItems;
};
