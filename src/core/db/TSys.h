#pragma once

#include "core/db/TEntity_Sys.h"

// The single-row system record (ID 1 of t_Sys); only the sum calculator uses it.
class TSys : public TEntity_Sys
{
public:
    bool DB_InsertDefaultRecord_ID_1();
    bool LoadFromDB();
    bool SaveToDB();
    // N: the tab 1, 2 or 3 of the sum calculator.
    bool SaveToDB_001_Sum_InputValuesText(int N);
    bool SaveToDB_SettingsStates() { return true; }
};

extern TSys *Sys;
