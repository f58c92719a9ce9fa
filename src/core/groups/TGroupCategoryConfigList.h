#pragma once

#include "core/groups/TGroupCategoryConfig.h"

#include <QList>
#include <QString>
#include <QStringList>

// The group categories of the running mini-app (owning list).
class TGroupCategoryConfigList
{
public:
    TGroupCategoryConfigList() = default;
    ~TGroupCategoryConfigList();
    TGroupCategoryConfigList(const TGroupCategoryConfigList &) = delete;
    TGroupCategoryConfigList &operator=(const TGroupCategoryConfigList &) = delete;

    int Count() const { return int(FItems.size()); }
    TGroupCategoryConfig *Items(int AIndex) const { return FItems.at(AIndex); }
    void Add(TGroupCategoryConfig *AConfig);
    void Clear();

    // One configuration per value of the "GroupCategoryID" lines, each trimmed of blanks and
    // "?"; empty values are skipped.
    void ReadFromConfigStrings(const QStringList &AConfigStrings);

    TGroupCategoryConfig *Find_ByCategoryID(qint32 ACategoryID) const;
    QString GetCategoryName_ByCategoryID(qint32 ACategoryID) const;
    QString GetTableName_ByCategoryID(qint32 ACategoryID) const;

private:
    QList<TGroupCategoryConfig *> FItems;
};

extern TGroupCategoryConfigList *GroupCategoryConfigList;
