#pragma once

#include <QList>
#include <QString>

class TVarcharField
{
public:
    QString TableName;
    QString FieldName;
    int Length = 0;
};

// Known VARCHAR lengths, used by the LIKE builder to shorten over-long keys. Loaded from an
// ini text: sections are table names, keys field names, values lengths.
class TVarcharFieldList
{
public:
    int Count() const { return int(FItems.size()); }
    const TVarcharField &Items(int AIndex) const { return FItems.at(AIndex); }
    void Clear() { FItems.clear(); }
    void Add(const QString &ATableName, const QString &AFieldName, int ALength);

    // From the resource "VarCharFieldsLength"; true whether or not it was found.
    bool LoadFromRES();
    void LoadFromText(const QString &AIniText);

    const TVarcharField *Find_ByFieldName(const QString &AFieldName) const;
    bool IsExistField(const QString &AFieldName) const { return Find_ByFieldName(AFieldName) != nullptr; }
    // The smallest length above 0 of that field over all tables; 0 when none.
    int GetFieldLength(const QString &AFieldName) const;

private:
    QList<TVarcharField> FItems;
};
