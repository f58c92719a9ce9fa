/*
 * Sets checked sheet records against the gift book and then writes them. Prepare loads the book's
 * groups, friends and records into lookups, flags records the book seems to hold already and
 * collects the friends it lacks. The caller may then choose flagged records to import anyway, and
 * Run writes the result in one transaction from the same lookups. Records are addressed by their
 * index in FRecords throughout, so indexes from one Prepare mean nothing after the next.
 */
#include "core/giftbook/import/T006SheetImport.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbParams.h"
#include "core/db/TDbStatement.h"
#include "core/db/TServerKeys.h"
#include "core/recycle/TRecycleBin.h"

#include <QDateTime>
#include <QSet>

namespace {
// The identity by which duplicates are spotted. The Julian day drops the time: friend 7,
// 2024-03-05, received, 200 gives "7|2460375|1|200". The separators keep neighbouring numbers from
// running together, as 1 and 23 would with 12 and 3.
QString recordKey(int AFriendID, const QDate &ADay, bool AIsIn, int AMoney)
{
    return QStringLiteral("%1|%2|%3|%4").arg(AFriendID).arg(ADay.toJulianDay()).arg(AIsIn ? 1 : 0).arg(AMoney);
}
} // namespace

// Starts from empty lookups each time, so choices made for an earlier sheet do not carry over.
// FRecords is replaced before the book is read, and a failed read can leave the lookups partly
// filled; Run must follow only a true return.
bool T006SheetImport::Prepare(
    TDbConnection *AConnection, const QList<T006SheetRecord> &ARecords, int ADefaultGroupID, QString &AError)
{
    FRecords = ARecords;
    FDuplicate.clear();
    FImportDuplicate.clear();
    FBookFriends.clear();
    FNewFriendNames.clear();
    FNewFriendGroups.clear();
    QHash<QString, int> groups;
    QSet<QString> bookRecords;
    try {
        if (!AConnection || !AConnection->Connected())
            throw EDbError(QStringLiteral("数据库没有打开"));
        TDbStatement g(AConnection);
        g.Prepare(QStringLiteral("select GroupID, GroupName from t_006_Group where CategoryID=1 order by GroupID"));
        g.Open();
        while (g.Next()) {
            const QString name = g.Value(1).toString().trimmed();
            // Where two groups share a name the first row wins, which by the ordering is the
            // lowest GroupID. Friends are treated alike below.
            if (!groups.contains(name))
                groups.insert(name, g.Value(0).toInt());
        }
        TDbStatement f(AConnection);
        f.Prepare(QStringLiteral("select FriendID, FriendName from t_006_RedPacket_Friend order by FriendID"));
        f.Open();
        while (f.Next()) {
            const QString name = f.Value(1).toString().trimmed();
            if (!FBookFriends.contains(name))
                FBookFriends.insert(name, f.Value(0).toInt());
        }
        TDbStatement r(AConnection);
        // The columns come in another order than recordKey takes them, so a change to this select
        // has to be matched in the indexes below.
        r.Prepare(QStringLiteral("select FriendID, IsIn, Money, BusinessDateTime from t_006_RedPacket_InOut"));
        r.Open();
        while (r.Next())
            bookRecords.insert(recordKey(
                r.Value(0).toInt(), r.Value(3).toDateTime().date(), r.Value(1).toInt() == 1, r.Value(2).toInt()));
    } catch (const EDbError &e) {
        AError = QStringLiteral("不能读取礼簿：%1").arg(e.Message());
        return false;
    }
    for (int i = 0; i < FRecords.size(); ++i) {
        const T006SheetRecord &rec = FRecords.at(i);
        if (rec.IsRefused())
            continue;
        const int friendID = FBookFriends.value(rec.Name, 0);
        if (friendID > 0) {
            if (bookRecords.contains(recordKey(friendID, rec.Day, rec.IsIn, rec.Money)))
                FDuplicate.insert(i, true);
        } else if (!FNewFriendGroups.contains(rec.Name)) {
            // The first accepted row of a new name settles its group; later rows of that name are
            // not consulted. A group name that is not in the book leads to ADefaultGroupID.
            FNewFriendNames.append(rec.Name);
            FNewFriendGroups.insert(rec.Name, groups.value(rec.GroupName, ADefaultGroupID));
        }
    }
    return true;
}

QList<int> T006SheetImport::DuplicateIndexes() const
{
    // A QHash gives its keys in no fixed order; sorting restores the order of the sheet.
    QList<int> list = FDuplicate.keys();
    std::sort(list.begin(), list.end());
    return list;
}

void T006SheetImport::SetImportDuplicate(int ARecordIndex, bool AImport)
{
    // Choices for records that are not flagged are dropped, so FImportDuplicate holds only keys of
    // FDuplicate.
    if (FDuplicate.contains(ARecordIndex))
        FImportDuplicate.insert(ARecordIndex, AImport);
}

int T006SheetImport::ImportCount() const
{
    int n = 0;
    // Uses the same two tests as Run, so the count agrees with the records a successful Run
    // writes. Each true adds 1.
    for (int i = 0; i < FRecords.size(); ++i)
        n += !FRecords.at(i).IsRefused() && (!IsDuplicate(i) || FImportDuplicate.value(i, false));
    return n;
}

int T006SheetImport::RefusedCount() const
{
    int n = 0;
    for (const T006SheetRecord &rec : FRecords)
        n += rec.IsRefused();
    return n;
}

T006SheetImportResult T006SheetImport::Run(TDbConnection *AConnection) const
{
    T006SheetImportResult result;
    result.RefusedRows = RefusedCount();
    if (!AConnection || !AConnection->Connected()) {
        result.Message = QStringLiteral("数据库没有打开，没有导入任何记录。");
        return result;
    }
    try {
        // Work pending on the connection is committed first; otherwise the rollback below would
        // undo it together with the import.
        if (AConnection->InTransaction())
            AConnection->Commit();
        AConnection->StartTransaction();
    } catch (const EDbError &e) {
        result.Message = QStringLiteral("导入失败，礼簿没有任何改动。\n%1").arg(e.Message());
        return result;
    }
    try {
        // A friend's key is above every key used by friends and by records, so that a key
        // still held by records of a deleted friend is never given again. A book on a server
        // takes its keys from the generators, as another computer may add rows meanwhile.
        const bool server = AConnection->IsRemote();
        const QString friendTable = QStringLiteral("t_006_RedPacket_Friend");
        const QString recordTable = QStringLiteral("t_006_RedPacket_InOut");
        int nextFriendID = 0, nextInOutID = 0;
        if (!server) {
            // With 12 as the highest key among friends and 15 among records, the first new friend
            // gets 16.
            nextFriendID = 1
                + qMax(TDbStatement::Scalar(
                           AConnection, QStringLiteral("select max(FriendID) from t_006_RedPacket_Friend"))
                           .toInt(),
                    TDbStatement::Scalar(AConnection, QStringLiteral("select max(FriendID) from t_006_RedPacket_InOut"))
                        .toInt());
            nextInOutID = 1
                + TDbStatement::Scalar(AConnection, QStringLiteral("select max(InOutID) from t_006_RedPacket_InOut"))
                      .toInt();
        }
        // Both lambdas capture by reference, so the local counters move on with each key; for a
        // server they stay at 0 and are not used.
        auto newFriendID = [&] {
            return server ? TServerKeys::Next(AConnection, { friendTable, recordTable }, QStringLiteral("FriendID"))
                          : nextFriendID++;
        };
        auto newInOutID = [&] {
            return server ? TServerKeys::Next(AConnection, { recordTable }, QStringLiteral("InOutID")) : nextInOutID++;
        };
        // Many rows: statements prepared once and bound again for each row.
        TDbStatement insertFriend(AConnection);
        insertFriend.Prepare(QStringLiteral("insert into t_006_RedPacket_Friend (FriendID, GroupID, FriendName, "
                                            "FriendAddress, FriendPhoneNumbers, Remark) values (:ID, :GROUPID, :NAME, "
                                            "'', '', '')"));
        TDbStatement insertRecord(AConnection);
        insertRecord.Prepare(QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, "
                                            "Money, BusinessDateTime, Remark) values (:ID, :FRIENDID, :ISIN, :REASON, "
                                            ":MONEY, :DAY, :REMARK)"));
        // A working copy, as Run is const. New friends are added to it, so the second row of a new
        // name finds the key of the first and inserts no second friend.
        QHash<QString, int> friendIDs = FBookFriends;
        TDbParams p;
        for (int i = 0; i < FRecords.size(); ++i) {
            const T006SheetRecord &rec = FRecords.at(i);
            if (rec.IsRefused())
                continue;
            if (IsDuplicate(i) && !FImportDuplicate.value(i, false)) {
                ++result.SkippedDuplicates;
                continue;
            }
            try {
                int friendID = friendIDs.value(rec.Name, 0);
                if (friendID <= 0) {
                    friendID = newFriendID();
                    p.Clear();
                    p.SetValue(QStringLiteral("ID"), friendID);
                    // Prepare recorded a group for each accepted record whose name has no friend
                    // ID, so the look-up finds one here.
                    p.SetValue(QStringLiteral("GROUPID"), FNewFriendGroups.value(rec.Name));
                    p.SetValue(QStringLiteral("NAME"), rec.Name);
                    insertFriend.Bind(p);
                    insertFriend.Run();
                    friendIDs.insert(rec.Name, friendID);
                    result.FriendIDs.append(friendID);
                }
                const int inOutID = newInOutID();
                p.Clear();
                p.SetValue(QStringLiteral("ID"), inOutID);
                p.SetValue(QStringLiteral("FRIENDID"), friendID);
                p.SetValue(QStringLiteral("ISIN"), rec.IsIn ? 1 : 0);
                p.SetValue(QStringLiteral("REASON"), rec.Reason);
                p.SetValue(QStringLiteral("MONEY"), rec.Money);
                // The column holds no zone; a fixed-offset value spares a look-up of the local zone per row.
                p.SetValue(QStringLiteral("DAY"), QDateTime(rec.Day, QTime(0, 0), Qt::UTC));
                p.SetValue(QStringLiteral("REMARK"), rec.Remark);
                insertRecord.Bind(p);
                insertRecord.Run();
                result.InOutIDs.append(inOutID);
            } catch (const EDbError &e) {
                // Adds the sheet's row number to the message, then goes to the outer handler,
                // which rolls back.
                throw EDbError(QStringLiteral("表格第%1行：%2").arg(rec.SheetRow).arg(e.Message()));
            }
        }
        // The whole import is one entry of the recycle bin: restoring it takes the rows out again.
        if (!result.FriendIDs.isEmpty() || !result.InOutIDs.isEmpty())
            result.RecycleItemID = AddInsertedRowsItem(AConnection, FRecycleLabel,
                { { friendTable, QList<qint32>(result.FriendIDs.begin(), result.FriendIDs.end()) },
                    { recordTable, QList<qint32>(result.InOutIDs.begin(), result.InOutIDs.end()) } });
        // Comes after the recycle bin entry, so an EDbError from that step cancels the import as
        // well.
        AConnection->Commit();
    } catch (const EDbError &e) {
        try {
            // A failing rollback is swallowed so that the user still gets the error that stopped
            // the import.
            AConnection->Rollback();
        } catch (const EDbError &) { }
        const QString ok = QStringLiteral("导入失败，礼簿没有任何改动。\n%1").arg(e.Message());
        // The keys and counts gathered so far belong to rows that were rolled back, so the result
        // starts afresh with just the refused count and the message.
        result = T006SheetImportResult();
        result.RefusedRows = RefusedCount();
        result.Message = ok;
        return result;
    }
    result.Ok = true;
    return result;
}
