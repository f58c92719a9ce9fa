/*
 * Restores an entry of the bin: puts deleted rows back, or takes imported rows out again. Restore
 * reads the entry and branches by its kind to RestoreDeleted or UndoInserted. Both run their
 * checks first and refuse with a message before anything is written; then they sort the rows by
 * dependency and pass the writes to Commit, which runs them in one transaction. The entry's
 * removal belongs to that transaction, so an entry leaves the bin exactly when its rows are
 * changed.
 */
#include "core/recycle/TRecycleBin.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/recycle/TRecycleLinks.h"
#include "core/recycle/TRecycleRows.h"
#include "core/recycle/TRecycleStore.h"

#include <QSet>

#include <algorithm>

namespace {
using TRow = TRecycleStore::TRow;

// Keys are unique within a table only, so the table name is part of the identity, as in
// "T_006_GROUP#5".
QString RowKey(const QString &ATable, qint32 AKey)
{
    return ATable + QLatin1Char('#') + QString::number(AKey);
}

// A missing or NULL column gives 0, which the links treat as "no parent".
qint32 Column(const TRow &ARow, const QString &AColumn)
{
    return qint32(ARow.Row.value(AColumn).toDouble());
}

QString Describe(const TRow &ARow)
{
    QString name;
    if (ARow.TableName == QLatin1String("T_006_REDPACKET_FRIEND"))
        name = ARow.Row.value(QStringLiteral("FRIENDNAME")).toString();
    else if (ARow.TableName == QLatin1String("T_006_GROUP"))
        name = ARow.Row.value(QStringLiteral("GROUPNAME")).toString();
    const QString caption = TRecycleLinks::TableCaption(ARow.TableName);
    return name.isEmpty() ? QStringLiteral("%1（编号 %2）").arg(caption).arg(ARow.Key)
                          : QStringLiteral("%1“%2”（编号 %3）").arg(caption, name).arg(ARow.Key);
}

// Parents first; among groups the first-level ones first.
void SortForInsert(QList<TRow> &ARows)
{
    // Rows of tables without PARENTGROUPID read 0 on both sides and count as equal, and the stable
    // sort then keeps their order. A record, a group under parent 3 and group 3 itself come out as
    // group 3, the subgroup, the record.
    std::stable_sort(ARows.begin(), ARows.end(), [](const TRow &A, const TRow &B) {
        const int ra = TRecycleLinks::Rank(A.TableName), rb = TRecycleLinks::Rank(B.TableName);
        if (ra != rb)
            return ra < rb;
        return Column(A, QStringLiteral("PARENTGROUPID")) == 0 && Column(B, QStringLiteral("PARENTGROUPID")) != 0;
    });
}

QStringList TablesOf(const QList<TRow> &ARows)
{
    QStringList tables;
    for (const TRow &r : ARows) {
        if (!tables.contains(r.TableName))
            tables.append(r.TableName);
    }
    return tables;
}

TRecycleResult Refused(const QString &ALabel, const QString &AMessage)
{
    TRecycleResult r;
    r.Label = ALabel;
    r.Message = AMessage;
    return r;
}

// Runs AWrite in one transaction; the result carries the engine's message on failure.
TRecycleResult Commit(TDbConnection *AConnection, const QString &ALabel, const QList<TRow> &ARows, bool AInserting,
    const QString &AFailure, const std::function<void()> &AWrite)
{
    try {
        AConnection->StartTransaction();
        AWrite();
        AConnection->Commit();
    } catch (const EDbError &e) {
        // The connection may be unable to roll back; the message to report is still that of the
        // first error.
        try {
            AConnection->Rollback();
        } catch (const EDbError &) { }
        return Refused(ALabel, AFailure.arg(e.Message()));
    }
    TRecycleResult r;
    r.Ok = true;
    r.Label = ALabel;
    r.Tables = TablesOf(ARows);
    // Follows the order of ARows, so the caller must pass the rows in the order they are written.
    for (const TRow &row : ARows)
        (AInserting ? r.Restored : r.Removed).append({ row.TableName, row.Key });
    return r;
}

// ARows is a copy by value because parents from other entries are added to it.
TRecycleResult RestoreDeleted(TDbConnection *AConnection, int AItemID, const QString &ALabel, QList<TRow> ARows)
{
    // The entries used up by this restore; each of them is removed from the bin at the end.
    QList<int> items { AItemID };
    QSet<QString> present;
    for (const TRow &r : ARows)
        present.insert(RowKey(r.TableName, r.Key));
    // A row whose parent is gone brings the parent's entry along when the bin has it.
    for (int i = 0; i < ARows.size(); ++i) {
        // The outer loop tests the size anew each time, so rows appended below are checked too: a
        // record can bring its friend, a subgroup its parent group. Rows are accessed by index
        // because appending may move the list's storage and would invalidate references.
        for (const TRecycleLink &link : TRecycleLinks::All()) {
            if (!link.RequiredForRestore || ARows.at(i).TableName != link.ChildTable)
                continue;
            const qint32 parent = Column(ARows.at(i), link.ChildColumn);
            // Nothing to fetch when the row names no parent, when the parent is restored along
            // with it, or when it is still in the book.
            if (parent <= 0 || present.contains(RowKey(link.ParentTable, parent))
                || TRecycleRows::Exists(AConnection, link.ParentTable, parent))
                continue;
            const int other = TRecycleStore::FindDeleted(AConnection, link.ParentTable, parent);
            // An entry already taken in is not read a second time; if the parent is still missing
            // after that, the restore is refused.
            if (other <= 0 || items.contains(other)) {
                return Refused(ALabel,
                    QStringLiteral("无法还原“%1”：它所属的%2（编号 %3）已经不存在，回收站里也没有。")
                        .arg(ALabel, TRecycleLinks::TableCaption(link.ParentTable))
                        .arg(parent));
            }
            items.append(other);
            for (const TRow &r : TRecycleStore::Read(AConnection, other)) {
                // The same row may be in two entries; the copy loaded first wins, since inserting
                // both would collide on the key.
                if (present.contains(RowKey(r.TableName, r.Key)))
                    continue;
                present.insert(RowKey(r.TableName, r.Key));
                ARows.append(r);
            }
        }
    }
    // Runs after the parents are collected, so the rows they brought along are checked as well.
    // One occupied key refuses the whole restore.
    for (const TRow &r : ARows) {
        if (TRecycleRows::Exists(AConnection, r.TableName, r.Key))
            return Refused(ALabel,
                QStringLiteral("无法还原“%1”：%2的编号 %3 已经被其他记录占用。为了不覆盖现有的数据，没有还原任何记录。")
                    .arg(ALabel, TRecycleLinks::TableCaption(r.TableName))
                    .arg(r.Key));
    }
    // Parents fetched above were appended behind their children and have to move ahead of them.
    SortForInsert(ARows);
    return Commit(AConnection, ALabel, ARows, true, QStringLiteral("还原失败，没有还原任何记录：%1"), [&] {
        for (const TRow &r : ARows)
            TRecycleRows::Insert(AConnection, r.TableName, r.Row);
        // All entries involved go, otherwise a parent's entry would remain in the bin although its
        // rows are back.
        for (int item : items)
            TRecycleStore::DeleteItem(AConnection, item);
    });
}

TRecycleResult UndoInserted(TDbConnection *AConnection, int AItemID, const QString &ALabel, QList<TRow> ARows)
{
    // Includes rows deleted since the import; it answers whether a child belongs to this import,
    // not whether it still exists.
    QSet<QString> own;
    for (const TRow &r : ARows)
        own.insert(RowKey(r.TableName, r.Key));
    QList<TRow> existing;
    for (const TRow &r : ARows) {
        const QJsonObject now = TRecycleRows::Read(AConnection, r.TableName, r.Key);
        if (now.isEmpty())
            continue; // deleted since: nothing left to take out
        // Compares the complete row, column by column, with the copy made at import; a single
        // differing value refuses the undo.
        if (now != r.Row)
            return Refused(ALabel,
                QStringLiteral("无法撤销“%1”：导入的%2在导入之后被修改过。为了不丢失修改，没有删除任何记录。")
                    .arg(ALabel, Describe(r)));
        existing.append(r);
    }
    // Rows added since that hang on an imported row keep it in place.
    for (const TRow &r : existing) {
        // Links that are not required for a restore count here too: a friend placed in an imported
        // group later on keeps that group from being removed.
        for (const TRecycleLink &link : TRecycleLinks::All()) {
            if (link.ParentTable != r.TableName)
                continue;
            for (qint32 child : TRecycleRows::KeysWhere(AConnection, link.ChildTable, link.ChildColumn, r.Key)) {
                if (own.contains(RowKey(link.ChildTable, child)))
                    continue;
                return Refused(ALabel,
                    QStringLiteral("无法撤销“%1”：导入的%2已经有不属于这次导入的%3（编号 %4）。没有删除任何记录。")
                        .arg(ALabel, Describe(r), TRecycleLinks::TableCaption(link.ChildTable))
                        .arg(child));
            }
        }
    }
    SortForInsert(existing);
    // Reversing the insert order gives records, then friends, then subgroups, and first-level
    // groups last.
    std::reverse(existing.begin(), existing.end());
    return Commit(AConnection, ALabel, existing, false, QStringLiteral("撤销导入失败，没有删除任何记录：%1"), [&] {
        for (const TRow &r : existing)
            TRecycleRows::Delete(AConnection, r.TableName, r.Key);
        TRecycleStore::DeleteItem(AConnection, AItemID);
    });
}
} // namespace

TRecycleResult TRecycleBin::Restore(int AItemID)
{
    if (!IsKept())
        return Refused(QString(), QStringLiteral("这个数据库没有回收站。"));
    try {
        TRecycleKind kind = TRecycleKind::Deleted;
        QString label;
        // Also fills in kind and label, which decide the direction of the restore and name it in
        // messages.
        const QList<TRow> rows = TRecycleStore::Read(FConnection, AItemID, &kind, &label);
        if (rows.isEmpty())
            return Refused(QString(), QStringLiteral("回收站里已经没有这一项了（可能已经还原或彻底删除）。"));
        return kind == TRecycleKind::Inserted ? UndoInserted(FConnection, AItemID, label, rows)
                                              : RestoreDeleted(FConnection, AItemID, label, rows);
    } catch (const EDbError &e) {
        // Catches errors raised while reading and checking; those of the writes are already turned
        // into a result by Commit.
        return Refused(QString(), QStringLiteral("还原失败，没有还原任何记录：%1").arg(e.Message()));
    }
}
