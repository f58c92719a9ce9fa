#pragma once

// A pause that keeps the window alive (events are handled meanwhile), for the visual cues.
class TSumWait
{
public:
    static void Wait(int AMilliSeconds);
};
