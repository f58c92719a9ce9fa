/*
 * Supplies the baselines for the records module's figures: the same rows, search, friend names and
 * insert done directly through the database layer or a bare widget, without the module's own
 * windows. Each timed function hands its work to one helper that runs it three times and keeps the
 * fastest. The statements are built up on the shared AnyDB, so those with parameters clear its
 * text and parameters first, and the order of the calls is the order of the SQL.
 */
#include "BenchRecordsModule.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/giftbook/T006RedPacketFriend.h"
#include "core/giftbook/T006RedPacketFriendList.h"

#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>

#include <algorithm>

namespace BenchRecordsModule {
namespace {
// Whatever AFn creates is also destroyed inside the timed span. Times are whole milliseconds; 12,
// 9 and 11 give 9.
template <typename Fn> qint64 bestOf3(Fn AFn)
{
    qint64 best = -1;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        AFn();
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}
} // namespace

qint64 AllRowsIntoDataSetMs()
{
    return bestOf3([] {
        TDbDataSet ds;
        AnyDB->OpenDataSet(&ds, AllRowsSql);
    });
}

qint64 ThisYearIntoDataSetMs()
{
    // Read once outside the rounds, so all three ask for the same year.
    const QDate today = QDate::currentDate();
    return bestOf3([&] {
        TDbDataSet ds;
        AnyDB->ClearSqlTextAndParams();
        AnyDB->AddSqlText(QStringLiteral("select * from t_006_RedPacket_InOut "
                                         "where BusinessDateTime>=:SS and BusinessDateTime<:EE"));
        AnyDB->AddSqlText(QStringLiteral("order by BusinessDateTime, InOutID"));
        // The range is half open: in 2026 it runs from 2026-01-01 00:00 up to but not including
        // 2027-01-01 00:00, so the last moments of 31 December are in.
        AnyDB->AddWhereParam(QStringLiteral("SS"), QDateTime(QDate(today.year(), 1, 1), QTime(0, 0)));
        AnyDB->AddWhereParam(QStringLiteral("EE"), QDateTime(QDate(today.year() + 1, 1, 1), QTime(0, 0)));
        AnyDB->OpenDataSet(&ds);
    });
}

void PrepareKeySearch(const QString &AKey)
{
    // The plain statement for a key: reason or remark like the key, or a friend whose name is like it.
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddSqlText(QStringLiteral("select * from t_006_RedPacket_InOut"));
    AnyDB->AddSQLText_Where_Likes(QStringLiteral("Reason,Remark"), AKey);
    // Continues the condition begun by the call above, so it must stand between that call and the
    // order by.
    AnyDB->AddSqlText(
        QStringLiteral(" or (FriendID in (select FriendID from t_006_RedPacket_Friend where FriendName Like :Key1) )"));
    AnyDB->AddSqlText(QStringLiteral("order by BusinessDateTime, InOutID"));
    // Removes a Key1 that may be there already, so the name is matched with the pattern set next:
    // 结婚 becomes %结婚%.
    AnyDB->DeleteParam(QStringLiteral("Key1"));
    AnyDB->AddWhereParam(QStringLiteral("Key1"), QStringLiteral("%") + AKey + QStringLiteral("%"));
}

qint64 KeySearchIntoDataSetMs(const QString &AKey, int *ARows)
{
    return bestOf3([&] {
        TDbDataSet ds;
        // Prepared anew in each round, so building the statement is part of the time. ARows must
        // not be null and ends with the last round's count.
        PrepareKeySearch(AKey);
        AnyDB->OpenDataSet(&ds);
        *ARows = ds.RecordCount();
    });
}

qint64 FriendsIntoComboBoxMs()
{
    return bestOf3([] {
        QComboBox cbo;
        for (int i = 0; i < RedPacketFriendList->Count(); ++i)
            cbo.addItem(RedPacketFriendList->Items(i)->FriendName, RedPacketFriendList->Items(i)->FriendID);
    });
}

// The caller must pass an ID that no real record has, because DeleteRecord later removes whatever
// carries it.
bool InsertRecord(int AInOutID)
{
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParam(QStringLiteral("InOutID"), AInOutID);
    AnyDB->AddInParam(QStringLiteral("FriendID"), 1);
    AnyDB->AddInParam(QStringLiteral("IsIn"), 1);
    AnyDB->AddInParam(QStringLiteral("Reason"), QStringLiteral("结婚"));
    AnyDB->AddInParam(QStringLiteral("Money"), 600);
    AnyDB->AddInParam(QStringLiteral("BusinessDateTime"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    AnyDB->AddInParam(QStringLiteral("Remark"), QString());
    return AnyDB->DoInsert(QStringLiteral("t_006_RedPacket_InOut"));
}

void DeleteRecord(int AInOutID)
{
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddWhereParam(QStringLiteral("InOutID"), AInOutID);
    AnyDB->DoDelete(QStringLiteral("t_006_RedPacket_InOut"));
}

qint64 PlainInsertMs(int AInOutID)
{
    // The delete frees the ID for the next round, which inserts the same one; its time is part of
    // the figure.
    return bestOf3([&] {
        InsertRecord(AInOutID);
        DeleteRecord(AInOutID);
    });
}
} // namespace BenchRecordsModule
