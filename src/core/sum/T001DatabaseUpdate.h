#pragma once

#include <QString>

class TDbConnection;

// Structure of the sum calculator: makes t_Sys (with its row ID 1) and t_001_Sum when they
// are missing and adds the title column of t_001_Sum by the script "SQL_001_001" when the
// table lacks it. A database that has everything is left alone.
class T001DatabaseUpdate
{
public:
    // True when the structure changed (the caller then reopens the connection).
    static bool AlterStruct_All();
    static bool AlterStruct_All(TDbConnection *AConnection);
    // The tables the sum calculator needs, separated by ",".
    static QString SumTableNames();
};
