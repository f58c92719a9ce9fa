#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class TDbConnection;

// One row of the book named by its table and its (single integer) key.
struct TRecycleKey
{
    QString TableName;
    qint32 Key = 0;
};

enum class TRecycleKind : int {
    // Rows that were deleted; restoring puts them back with their own keys.
    Deleted = 1,
    // Rows that were added (an import); restoring takes them out again.
    Inserted = 2,
};

// One entry of the bin: all rows of one delete (or one import).
struct TRecycleItem
{
    int ItemID = 0;
    TRecycleKind Kind = TRecycleKind::Deleted;
    QString Label;
    QDateTime When;
    int RowCount = 0;
};

struct TRecycleResult
{
    bool Ok = false;
    // Why it was refused or failed; empty on success.
    QString Message;
    // The label of the entry (of the first one when others came along).
    QString Label;
    // Stored names of the tables whose rows changed.
    QStringList Tables;
    // The rows put back (parents first) or taken out (children first), stored table names.
    QList<TRecycleKey> Restored;
    QList<TRecycleKey> Removed;
};

// The recycle bin of a book, kept inside the book file (table T_006_RECYCLE) so that backups
// carry it. Every row of a delete is written there as text (its columns as a JSON object) in
// the transaction of the delete itself, under one entry per delete; an entry is restored,
// purged or expires after KeepDays days. Times are the program's clock (TClock).
class TRecycleBin
{
public:
    static constexpr int KeepDays = 90;

    // The main connection when none is given.
    explicit TRecycleBin(TDbConnection *AConnection = nullptr);

    // Makes the table on a book that lacks it; nothing else is touched. True when made.
    static bool AlterStruct(TDbConnection *AConnection);
    static bool IsKept(TDbConnection *AConnection);
    bool IsKept() const { return IsKept(FConnection); }

    // Writes the rows as they are now under a new entry, inside the caller's open
    // transaction. The new entry's key; raises EDbError when a write fails.
    int WriteDeletedRows(const QString &ALabel, const QList<TRecycleKey> &ARows);
    int WriteInsertedRows(const QString &ALabel, const QMap<QString, QList<qint32>> &AKeys);

    // A whole delete: in one transaction the entry is written, then ADelete runs; both are
    // committed, or both rolled back when ADelete gives false or a write fails (the reason in
    // AError). Without a bin in the book only ADelete runs. AItemID: the new entry, or 0.
    bool DeleteWithItem(const QString &ALabel, const QList<TRecycleKey> &ARows, const std::function<bool()> &ADelete,
        int *AItemID = nullptr, QString *AError = nullptr);

    // Newest first.
    QList<TRecycleItem> Items() const;
    // Puts the rows of a deleted entry back (or takes the rows of an import out) after its
    // checks; the entry leaves the bin. Nothing is written when refused.
    TRecycleResult Restore(int AItemID);
    bool Purge(int AItemID);
    bool Clear();
    // Removes the entries older than KeepDays days; how many.
    int PurgeExpired();

    // The entry written last by this program run, 0 when none.
    static int LastItemID();

private:
    TDbConnection *FConnection;
};

// For an import: records, inside the import's open transaction, the rows it added (stored
// table name -> keys) as one entry of the bin; restoring that entry removes them again. The
// new entry's key, 0 when the book has no bin. Raises EDbError when a write fails.
int AddInsertedRowsItem(TDbConnection *AConnection, const QString &ALabel, const QMap<QString, QList<qint32>> &AKeys);
