#pragma once

#include "core/db/TAnyFieldParam.h"

#include <QString>
#include <memory>
#include <vector>

// The parameters of the pending statement in the order they were added (owned), and the
// WHERE, INSERT and UPDATE texts built from them.
class TAnyFieldParamList
{
public:
    TAnyFieldParamList() = default;
    TAnyFieldParamList(const TAnyFieldParamList &) = delete;
    TAnyFieldParamList &operator=(const TAnyFieldParamList &) = delete;

    int Count() const { return int(FItems.size()); }
    TAnyFieldParam *Items(int AIndex) const { return FItems.at(size_t(AIndex)).get(); }
    TAnyFieldParam *Add();
    void Delete(int AIndex);
    void Clear() { FItems.clear(); }

    // Searching from the end, removes the first parameter of that name (either direction).
    bool DeleteParam(const QString &AParamName);
    TAnyFieldParam *FindParam(const QString &AParamName, TAnyParamDirection ADirection) const;
    TAnyFieldParam *FindInParam(const QString &AParamName) const { return FindParam(AParamName, pdIn); }
    TAnyFieldParam *FindWhereParam(const QString &AParamName) const { return FindParam(AParamName, pdWhere); }
    int GetNextLikeID() const { return Count() + 1; }
    int InParamsCount() const;

    // " where A=:A and B=:B" over the where-parameters, or empty.
    QString GetWhereSqlText() const;
    // "Insert Into T(A,B) Values(:A,:B)" over the input parameters, or empty.
    QString GetInsertSqlText(const QString &ATableName) const;
    // "Update T Set A=:A,B=:B " over the input parameters, or empty.
    QString GetUpdateSqlText(const QString &ATableName) const;

    QString ToJsonString_Helper(bool AIncludeChildren = true) const;

private:
    std::vector<std::unique_ptr<TAnyFieldParam>> FItems;
};
