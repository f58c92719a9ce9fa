#pragma once

// The user side of the online update: the automatic check after start and the manual one.
class TUpdate_UI
{
public:
    static void Update_Auto();
    static void Update_Manual();
};
