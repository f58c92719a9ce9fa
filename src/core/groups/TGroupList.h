#pragma once

#include <QList>
#include <QString>
#include <memory>

class TAnyDB;
class TGroup;

// A list of groups. The global list owns its groups; the lists handed out by PickList_...
// only point at groups of the global list. A reload frees every group of the list: callers
// keep keys, not group objects, across reloads.
class TGroupList
{
public:
    explicit TGroupList(bool AOwnsObjects = true);
    ~TGroupList();
    TGroupList(const TGroupList &) = delete;
    TGroupList &operator=(const TGroupList &) = delete;

    bool OwnsObjects() const { return FOwnsObjects; }
    int Count() const { return int(FItems.size()); }
    TGroup *Items(int AIndex) const { return FItems.at(AIndex); }
    TGroup *operator[](int AIndex) const { return FItems.at(AIndex); }
    QList<TGroup *>::const_iterator begin() const { return FItems.cbegin(); }
    QList<TGroup *>::const_iterator end() const { return FItems.cend(); }
    int IndexOf(const TGroup *AGroup) const;

    void Add(TGroup *AGroup);
    // Takes the group out of the list and frees it when the list owns it.
    bool Remove(TGroup *AGroup);
    void Clear();

    // Every group of the group table, in key order, through the global database object;
    // false (and the list unchanged) when it is not connected or the query fails.
    bool LoadRecords_All();
    bool LoadRecords_All_DB(TAnyDB *ADB);

    TGroup *Find_ByGroupID(qint32 AGroupID) const;
    // Case-insensitive; none for an empty name.
    TGroup *Find_ByGroupName(qint32 ACategoryID, const QString &AGroupName, qint32 AParentGroupID) const;
    TGroup *Find_ByGroupName(qint32 ACategoryID, const QString &AGroupName) const;
    TGroup *Find_ByGroupName_ExcludeSelf(
        qint32 ACategoryID, const QString &AGroupName, qint32 ASelfGroupID, qint32 AParentGroupID) const;
    bool IsExist_ByGroupID(qint32 AGroupID) const { return Find_ByGroupID(AGroupID) != nullptr; }
    bool IsExist_ByGroupName(qint32 ACategoryID, const QString &AGroupName, qint32 AParentGroupID) const;
    bool IsExist_ByGroupName_ExcludeSelf(
        qint32 ACategoryID, const QString &AGroupName, qint32 AParentGroupID, qint32 ASelfGroupID) const;
    QString GetGroupName_ByGroupID(qint32 AGroupID) const;
    QString GetFullGroupName_ByGroupID(qint32 AGroupID) const;

    // New lists that do not own their groups, in this list's order.
    std::unique_ptr<TGroupList> PickList_ByCategoryID(qint32 ACategoryID) const;
    std::unique_ptr<TGroupList> PickList_Children(qint32 AParentGroupID) const;
    // Keys of one category in the stored group order.
    QList<qint32> GetOrderedGroupIDList_ByCategoryID(qint32 ACategoryID) const;

    // By category, then by the keys' places in AIDs ("3,1,..."); keys not named follow.
    void Sort_ByOrdersText(const QString &AIDs);
    // Sort_ByOrdersText with the stored group order.
    void Sort_ByLastOrdersText();
    // By category, then by name; names starting with "其它" or "其他" go last.
    void Sort_ByGroupName();

    // One line "key,name" per group.
    QString ToStringsText() const;

private:
    template <class Compare> void ExchangeSort(Compare ACompare);

    QList<TGroup *> FItems;
    bool FOwnsObjects;
};

extern TGroupList *GroupList;
