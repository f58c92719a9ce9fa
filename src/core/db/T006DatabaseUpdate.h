#pragma once

class TDbConnection;

// Structure of the gift-money book: when the friend table is missing, the script
// "SQL_006_001" makes the four tables and the eight first groups; a book that lacks the
// list of reasons in use (T006RedPacketReasonList) is given it.
class T006DatabaseUpdate
{
public:
    // True when something was made (the caller then reopens the connection).
    static bool AlterStruct_All();
    static bool AlterStruct_All(TDbConnection *AConnection);
};
