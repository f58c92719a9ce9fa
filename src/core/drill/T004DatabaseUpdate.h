#pragma once

#include <QString>

class TDbConnection;

// Structure of the arithmetic drill: makes t_Psm_Student and t_Psm_Exam with their keys
// when they are missing, so that the drill starts on an empty database.
class T004DatabaseUpdate
{
public:
    // True when the structure changed (the caller then reopens the connection).
    static bool AlterStruct_All();
    static bool AlterStruct_All(TDbConnection *AConnection);
    static QString DrillTableNames();
};
