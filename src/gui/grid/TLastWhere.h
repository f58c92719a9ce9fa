/*
 * Keeps the kind of the last load together with its argument, so that the same rows can be asked
 * for again. F_Type says which argument counts: the setters clear the previous state before
 * storing their own, and the ID getters answer for their own kind alone.
 */
#pragma once

#include "gui/views/TDateTimeRange.h"

#include <QDateTime>
#include <QString>

enum TWhereType {
    wtNoneOrOther,
    wtAllRecords,
    wtGroupID,
    wtRuleID,
    wtFlag,
    wtFriendID,
    wtSalesID,
    wtPurchaseID,
    wtProductionID,
    wtAccountName,
    wtDateTimeRange,
    wtSalesman,
};

// How the rows of a grid frame were last loaded.
struct TLastWhere
{
    TWhereType F_Type = wtNoneOrOther;
    qint32 F_ID = 0;
    QString F_String;
    QString F_Salesman;
    TDateTimeRange FDateTimeRange;

    void Clear()
    {
        F_Type = wtNoneOrOther;
        F_ID = 0;
        F_Salesman.clear();
    }
    void Reset() { Clear(); }
    void SetAll()
    {
        Clear();
        F_Type = wtAllRecords;
    }
    void SetDateTimeRange(const QDateTime &SS, const QDateTime &EE)
    {
        // Clears first, because Clear also resets the type and would undo the lines below.
        Clear();
        F_Type = wtDateTimeRange;
        FDateTimeRange.S_DateTime = SS;
        FDateTimeRange.E_DateTime = EE;
    }
    void SetGroupID(qint32 AID) { SetKind(wtGroupID, AID); }
    void SetFriendID(qint32 AID) { SetKind(wtFriendID, AID); }
    void SetRuleID(qint32 AID) { SetKind(wtRuleID, AID); }
    // An ID of another kind is hidden as 0: after SetFriendID(7), GetGroupID gives 0 and
    // GetFriendID gives 7.
    qint32 GetGroupID() const { return F_Type == wtGroupID ? F_ID : 0; }
    qint32 GetFriendID() const { return F_Type == wtFriendID ? F_ID : 0; }
    qint32 GetRuleID() const { return F_Type == wtRuleID ? F_ID : 0; }

private:
    void SetKind(TWhereType AType, qint32 AID)
    {
        Clear();
        F_Type = AType;
        F_ID = AID;
    }
};
