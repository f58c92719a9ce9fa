#pragma once

#include "core/update/TUpdateParamRecord.h"

// The entry points of the online update for the running mini-app.
class TUpdate_UI
{
public:
    // Once per run, after the main window has been shown: silent unless a rule applies.
    static bool Update_Auto();
    // From the menu or the banner: reports every outcome.
    static bool Update_Manual();
    static TUpdateParamRecord MakeUpdateParamRecord();
};
