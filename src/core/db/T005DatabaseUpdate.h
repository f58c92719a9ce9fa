#pragma once

class TDbConnection;

// Structure of the express waybill helper: "SQL_005_001" when its track table is missing.
class T005DatabaseUpdate
{
public:
    static bool AlterStruct_All();
    static bool AlterStruct_All(TDbConnection *AConnection);
};
