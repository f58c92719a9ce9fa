/*
 * Keeps the recycle bin's entries: creates its table, writes copies of rows on a delete or an
 * import, lists the entries and removes them. DeleteWithItem is the path of a delete: it opens the
 * transaction, has WriteDeletedRows copy the rows, runs the caller's delete and commits.
 * TRecycleRows reads the book's rows and TRecycleStore writes them to the bin's table. The key of
 * the latest entry is shared by all TRecycleBin objects of the program.
 */
#include "core/recycle/TRecycleBin.h"

#include "core/db/EDbError.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbStatement.h"
#include "core/recycle/TRecycleRows.h"
#include "core/recycle/TRecycleStore.h"
#include "core/util/TClock.h"

namespace {
// A function-local static, so the key outlives the short-lived TRecycleBin objects that set it.
int &LastItem()
{
    static int id = 0;
    return id;
}
} // namespace

TRecycleBin::TRecycleBin(TDbConnection *AConnection)
    : FConnection(AConnection ? AConnection : TDatabaseUpdateUtils::MainConnection())
{ }

bool TRecycleBin::AlterStruct(TDbConnection *AConnection)
{
    // The friend table marks the database as a book; without it no bin is made. A bin that already
    // exists also gives false, so repeated calls are harmless.
    if (!AConnection || !TDatabaseUpdateUtils::IsExistTable(AConnection, QStringLiteral("t_006_RedPacket_Friend"))
        || IsKept(AConnection))
        return false;
    if (!TDatabaseUpdateUtils::ExecOneSql(AConnection,
            QStringLiteral(
                "create table %1 (RECYCLEID \"_INTEGER\" not null, ITEMID \"_INTEGER\" not null, "
                "ITEMKIND \"_INTEGER\", ITEMLABEL \"_VARCHAR_200\", ACTIONDATETIME \"_TIMESTAMP\", "
                "TABLENAME \"_VARCHAR_50\", KEYNAME \"_VARCHAR_50\", KEYVALUE \"_INTEGER\", "
                "ROWTEXT \"_TEXT_4096\", ROWCOUNT \"_INTEGER\", constraint PK_T_006_RECYCLE primary key (RECYCLEID))")
                .arg(TRecycleStore::Table)))
        return false;
    // The index just speeds up access by entry, so its outcome does not affect the result.
    TDatabaseUpdateUtils::ExecOneSql(
        AConnection, QStringLiteral("create index RECYCLE_006_ITEMID on %1 (ITEMID)").arg(TRecycleStore::Table));
    return true;
}

bool TRecycleBin::IsKept(TDbConnection *AConnection)
{
    return AConnection && AConnection->Connected()
        && TDatabaseUpdateUtils::IsExistTable(AConnection, TRecycleStore::Table);
}

// Must run before the rows are deleted, since it reads them from their tables at this moment.
int TRecycleBin::WriteDeletedRows(const QString &ALabel, const QList<TRecycleKey> &ARows)
{
    QList<TRecycleStore::TRow> rows;
    for (const TRecycleKey &k : ARows) {
        const QJsonObject row = TRecycleRows::Read(FConnection, k.TableName, k.Key);
        if (row.isEmpty())
            continue; // gone already: nothing to keep
        rows.append({ 0, TRecycleRows::Stored(k.TableName), k.Key, row });
    }
    const int id = TRecycleStore::Write(FConnection, TRecycleKind::Deleted, ALabel, TClock::Now(), rows);
    LastItem() = id;
    return id;
}

// The rows must already be inserted, because they are read back as the database holds them;
// UndoInserted later compares against this copy to detect changes.
int TRecycleBin::WriteInsertedRows(const QString &ALabel, const QMap<QString, QList<qint32>> &AKeys)
{
    QList<TRecycleStore::TRow> rows;
    for (auto it = AKeys.cbegin(); it != AKeys.cend(); ++it) {
        const QHash<qint32, QJsonObject> read = TRecycleRows::ReadMany(FConnection, it.key(), it.value());
        // Walks the key list rather than the hash, whose order is arbitrary, so the rows are
        // stored in the order given. Keys without a row are left out.
        for (qint32 key : it.value()) {
            const auto row = read.constFind(key);
            if (row != read.cend())
                rows.append({ 0, TRecycleRows::Stored(it.key()), key, *row });
        }
    }
    const int id = TRecycleStore::Write(FConnection, TRecycleKind::Inserted, ALabel, TClock::Now(), rows);
    LastItem() = id;
    return id;
}

bool TRecycleBin::DeleteWithItem(const QString &ALabel, const QList<TRecycleKey> &ARows,
    const std::function<bool()> &ADelete, int *AItemID, QString *AError)
{
    if (AItemID)
        *AItemID = 0;
    // Reset first, so a delete without a bin does not leave the key of an earlier entry behind.
    LastItem() = 0;
    if (!IsKept())
        return ADelete();
    // A rollback that fails as well is swallowed, so the caller gets the original error.
    auto rollback = [this] {
        try {
            FConnection->Rollback();
        } catch (const EDbError &) { }
    };
    int id = 0;
    try {
        FConnection->StartTransaction();
        // The copy comes before the delete; afterwards there would be nothing left to read.
        id = WriteDeletedRows(ALabel, ARows);
    } catch (const EDbError &e) {
        rollback();
        if (AError)
            *AError = QStringLiteral("写入回收站失败，没有删除任何记录：%1").arg(e.Message());
        return false;
    }
    // AError is not written on this path, so a caller that wants a reason must get it from
    // ADelete.
    if (!ADelete()) {
        rollback();
        return false;
    }
    try {
        FConnection->Commit();
    } catch (const EDbError &e) {
        rollback();
        if (AError)
            *AError = QStringLiteral("删除失败：%1").arg(e.Message());
        return false;
    }
    // Handed out after the commit, so a delete that was rolled back leaves 0 here.
    if (AItemID)
        *AItemID = id;
    return true;
}

QList<TRecycleItem> TRecycleBin::Items() const
{
    QList<TRecycleItem> items;
    if (!IsKept())
        return items;
    try {
        TDbStatement st(FConnection);
        // One entry spans several table rows that were written with the same kind, label and time,
        // so max() merely picks the common value. A NULL ROWCOUNT counts as one row. The order is
        // by time, then by entry key for equal times.
        st.Prepare(QStringLiteral("select ITEMID, max(ITEMKIND), max(ITEMLABEL), max(ACTIONDATETIME), "
                                  "sum(coalesce(ROWCOUNT, 1)) from %1 "
                                  "group by ITEMID order by 4 desc, 1 desc")
                       .arg(TRecycleStore::Table));
        st.Open();
        while (st.Next()) {
            TRecycleItem item;
            item.ItemID = st.Value(0).toInt();
            // Any value other than Inserted is taken as Deleted.
            item.Kind
                = st.Value(1).toInt() == int(TRecycleKind::Inserted) ? TRecycleKind::Inserted : TRecycleKind::Deleted;
            item.Label = st.Value(2).toString();
            item.When = st.Value(3).toDateTime();
            item.RowCount = st.Value(4).toInt();
            items.append(item);
        }
    } catch (const EDbError &) {
        // A list cut short by an error is dropped rather than shown as if complete.
        items.clear();
    }
    return items;
}

bool TRecycleBin::Purge(int AItemID)
{
    // A negative count means failure, so a count of 0 still gives true.
    return TRecycleStore::DeleteWhere(FConnection, QStringLiteral("ITEMID=:V"), AItemID) >= 0;
}

bool TRecycleBin::Clear()
{
    return TRecycleStore::DeleteWhere(FConnection, QStringLiteral("1=1"), QVariant()) >= 0;
}

int TRecycleBin::PurgeExpired()
{
    if (!IsKept())
        return 0;
    // The limit is an exact moment, not a calendar day: on 1 April at noon of a non-leap year,
    // entries from before 1 January at noon go. A failure is reported as 0 removed.
    return qMax(0,
        TRecycleStore::DeleteWhere(FConnection, QStringLiteral("ACTIONDATETIME<:V"), TClock::Now().addDays(-KeepDays)));
}

int TRecycleBin::LastItemID()
{
    return LastItem();
}

// Without a connection the constructor falls back to the main one, and the check for a bin applies
// to that.
int AddInsertedRowsItem(TDbConnection *AConnection, const QString &ALabel, const QMap<QString, QList<qint32>> &AKeys)
{
    TRecycleBin bin(AConnection);
    if (!bin.IsKept())
        return 0;
    return bin.WriteInsertedRows(ALabel, AKeys);
}
