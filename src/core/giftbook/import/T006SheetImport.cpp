#include "core/giftbook/import/T006SheetImport.h"

#include "core/db/EDbError.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbStatement.h"

#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString recordKey(int AFriendID, const QDate &ADay, bool AIsIn, int AMoney)
{
    return QStringLiteral("%1|%2|%3|%4").arg(AFriendID).arg(ADay.toJulianDay()).arg(AIsIn ? 1 : 0).arg(AMoney);
}

QString driverError(const QSqlQuery &AQuery)
{
    const QSqlError e = AQuery.lastError();
    const QString text = e.databaseText().trimmed();
    return text.isEmpty() ? e.text().trimmed() : text;
}

int maxOf(TDbConnection *AConnection, const QString &ASql)
{
    TDbStatement st(AConnection);
    st.Prepare(ASql);
    st.Open();
    return st.Next() ? st.Value(0).toInt() : 0;
}
} // namespace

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
            FNewFriendNames.append(rec.Name);
            FNewFriendGroups.insert(rec.Name, groups.value(rec.GroupName, ADefaultGroupID));
        }
    }
    return true;
}

QList<int> T006SheetImport::DuplicateIndexes() const
{
    QList<int> list = FDuplicate.keys();
    std::sort(list.begin(), list.end());
    return list;
}

void T006SheetImport::SetImportDuplicate(int ARecordIndex, bool AImport)
{
    if (FDuplicate.contains(ARecordIndex))
        FImportDuplicate.insert(ARecordIndex, AImport);
}

int T006SheetImport::ImportCount() const
{
    int n = 0;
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
        if (AConnection->InTransaction())
            AConnection->Commit();
        AConnection->StartTransaction();
    } catch (const EDbError &e) {
        result.Message = QStringLiteral("导入失败，礼簿没有任何改动。\n%1").arg(e.Message());
        return result;
    }
    try {
        // A friend's key is above every key used by friends and by records, so that a key
        // still held by records of a deleted friend is never given again.
        int nextFriendID = 1
            + qMax(maxOf(AConnection, QStringLiteral("select max(FriendID) from t_006_RedPacket_Friend")),
                maxOf(AConnection, QStringLiteral("select max(FriendID) from t_006_RedPacket_InOut")));
        int nextInOutID = 1 + maxOf(AConnection, QStringLiteral("select max(InOutID) from t_006_RedPacket_InOut"));
        // Many rows: statements prepared once and bound by place, straight on the driver.
        QSqlQuery insertFriend(AConnection->Database());
        QSqlQuery insertRecord(AConnection->Database());
        if (!insertFriend.prepare(
                QStringLiteral("insert into t_006_RedPacket_Friend (FriendID, GroupID, FriendName, "
                               "FriendAddress, FriendPhoneNumbers, Remark) values (?, ?, ?, '', '', '')"))
            || !insertRecord.prepare(
                QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, "
                               "Money, BusinessDateTime, Remark) values (?, ?, ?, ?, ?, ?, ?)")))
            throw EDbError(driverError(insertFriend.lastError().isValid() ? insertFriend : insertRecord));
        QHash<QString, int> friendIDs = FBookFriends;
        for (int i = 0; i < FRecords.size(); ++i) {
            const T006SheetRecord &rec = FRecords.at(i);
            if (rec.IsRefused())
                continue;
            if (IsDuplicate(i) && !FImportDuplicate.value(i, false)) {
                ++result.SkippedDuplicates;
                continue;
            }
            int friendID = friendIDs.value(rec.Name, 0);
            if (friendID <= 0) {
                friendID = nextFriendID++;
                insertFriend.bindValue(0, friendID);
                insertFriend.bindValue(1, FNewFriendGroups.value(rec.Name));
                insertFriend.bindValue(2, rec.Name);
                if (!insertFriend.exec())
                    throw EDbError(QStringLiteral("表格第%1行：%2").arg(rec.SheetRow).arg(driverError(insertFriend)));
                friendIDs.insert(rec.Name, friendID);
                result.FriendIDs.append(friendID);
            }
            insertRecord.bindValue(0, nextInOutID);
            insertRecord.bindValue(1, friendID);
            insertRecord.bindValue(2, rec.IsIn ? 1 : 0);
            insertRecord.bindValue(3, rec.Reason);
            insertRecord.bindValue(4, rec.Money);
            // The column holds no zone; a fixed-offset value spares a look-up of the local zone per row.
            insertRecord.bindValue(5, QDateTime(rec.Day, QTime(0, 0), Qt::UTC));
            insertRecord.bindValue(6, rec.Remark);
            if (!insertRecord.exec())
                throw EDbError(QStringLiteral("表格第%1行：%2").arg(rec.SheetRow).arg(driverError(insertRecord)));
            result.InOutIDs.append(nextInOutID++);
        }
        AConnection->Commit();
    } catch (const EDbError &e) {
        try {
            AConnection->Rollback();
        } catch (const EDbError &) { }
        const QString ok = QStringLiteral("导入失败，礼簿没有任何改动。\n%1").arg(e.Message());
        result = T006SheetImportResult();
        result.RefusedRows = RefusedCount();
        result.Message = ok;
        return result;
    }
    result.Ok = true;
    return result;
}
