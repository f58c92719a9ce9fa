#pragma once

#include "core/giftbook/import/T006SheetRows.h"

#include <QHash>
#include <QList>
#include <QStringList>

class TDbConnection;

// What an import added to the book, keys in the order they were given.
struct T006SheetImportResult
{
    bool Ok = false;
    // Why nothing was imported (for the user), when not Ok.
    QString Message;
    QList<int> FriendIDs;
    QList<int> InOutIDs;
    int SkippedDuplicates = 0;
    int RefusedRows = 0;
    // The recycle bin's entry that takes the added rows out again, 0 when the book has no bin.
    int RecycleItemID = 0;
};

// The checked records of a sheet set against the book: which friend each belongs to (one
// of the book, or a new one in the group its row names or the default group), and which are
// likely duplicates of a record already in the book (same friend, day, direction and amount).
// Run writes all of it in one transaction: a failure at any row leaves the book as it was.
class T006SheetImport
{
public:
    // Reads the book's groups, friends and records; false with a message when it cannot.
    bool Prepare(
        TDbConnection *AConnection, const QList<T006SheetRecord> &ARecords, int ADefaultGroupID, QString &AError);

    const QList<T006SheetRecord> &Records() const { return FRecords; }
    // Indexes of Records that are likely duplicates, and whether each is imported anyway.
    QList<int> DuplicateIndexes() const;
    bool IsDuplicate(int ARecordIndex) const { return FDuplicate.value(ARecordIndex, false); }
    void SetImportDuplicate(int ARecordIndex, bool AImport);
    // The names of the friends the import would add, in the order of their first rows.
    QStringList NewFriendNames() const { return FNewFriendNames; }
    // The group a new friend goes into.
    int NewFriendGroupID(const QString &AName) const { return FNewFriendGroups.value(AName); }
    // Records that would be written (neither refused nor skipped duplicates).
    int ImportCount() const;
    int RefusedCount() const;

    // What the recycle bin shows for the import ("从表格导入“礼簿.xlsx”").
    void SetRecycleLabel(const QString &ALabel) { FRecycleLabel = ALabel; }
    T006SheetImportResult Run(TDbConnection *AConnection) const;

private:
    QList<T006SheetRecord> FRecords;
    QHash<int, bool> FDuplicate;
    QHash<int, bool> FImportDuplicate;
    QHash<QString, int> FBookFriends;
    QStringList FNewFriendNames;
    QHash<QString, int> FNewFriendGroups;
    QString FRecycleLabel = QStringLiteral("从表格导入");
};
