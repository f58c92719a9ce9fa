/*
 * Converts dataset rows into the entries the print layout works on, in row order. The fields are
 * looked up once, then each row of the wanted direction is copied into an entry with the friend's
 * name resolved from its ID.
 */
#include "core/print/TGiftBookPrintRows.h"

#include "core/db/TDbDataSet.h"
#include "core/db/TDbField.h"
#include "core/giftbook/T006RedPacketFriendList.h"

QList<TGiftBookPrintEntry> TGiftBookPrintRows::FromDataSet(const TDbDataSet *ADataSet, bool AIsIn)
{
    QList<TGiftBookPrintEntry> entries;
    if (!ADataSet || !ADataSet->Active())
        return entries;
    const TDbField *friendID = ADataSet->FindField(QStringLiteral("FriendID"));
    const TDbField *isIn = ADataSet->FindField(QStringLiteral("IsIn"));
    const TDbField *reason = ADataSet->FindField(QStringLiteral("Reason"));
    const TDbField *money = ADataSet->FindField(QStringLiteral("Money"));
    const TDbField *day = ADataSet->FindField(QStringLiteral("BusinessDateTime"));
    const TDbField *remark = ADataSet->FindField(QStringLiteral("Remark"));
    // Friend, direction and amount are indispensable; the other fields may be absent and then
    // leave their part of the entry empty.
    if (!friendID || !isIn || !money)
        return entries;
    for (int r = 0; r < ADataSet->RecordCount(); ++r) {
        // Only the value 1 counts as incoming; NULL reads as 0 and so falls on the other side.
        if ((ADataSet->RowValue(r, isIn).toInt() == 1) != AIsIn)
            continue;
        TGiftBookPrintEntry e;
        const int id = ADataSet->RowValue(r, friendID).toInt();
        e.FriendName = RedPacketFriendList ? RedPacketFriendList->GetFriendName_ByFriendID(id) : QString();
        e.Reason = reason ? ADataSet->RowValue(r, reason).toString() : QString();
        e.Money = ADataSet->RowValue(r, money).toLongLong();
        // The time of day is dropped, so gifts of one day compare equal in the date range. A NULL
        // gives an invalid date, which the layout skips.
        e.Date = day ? ADataSet->RowValue(r, day).toDateTime().date() : QDate();
        e.Remark = remark ? ADataSet->RowValue(r, remark).toString() : QString();
        entries.append(e);
    }
    return entries;
}
