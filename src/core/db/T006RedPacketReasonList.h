#pragma once

#include <QString>

class TDbConnection;

// The reasons (occasions) that the gift-money records of each direction use, kept by the book
// itself so that the record dialog can offer them without a pass over all records: the table
// t_006_RedPacket_Reason holds every (IsIn, Reason) pair a record was ever written with (a
// trigger adds the pair whenever a record is inserted or changed, whoever writes it), and an
// index on the records' IsIn and Reason tells at once whether a pair is still in use.
class T006RedPacketReasonList
{
public:
    // Makes what the book lacks of it: the index, the table filled from the records there are,
    // then the trigger. Nothing without a records table. True when something was made.
    static bool AlterStruct(TDbConnection *AConnection);
    // True when the book keeps the list (the trigger is there and active).
    static bool IsKept(TDbConnection *AConnection);
    // The statement giving the reasons in use in one direction, one a row, in no order; a
    // reason stored as NULL comes as an empty text.
    static QString SelectSql(bool AIsIn);
};
