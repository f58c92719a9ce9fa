#pragma once

// The drill's state of this run: the logged-in pupil.
class TPsmApp
{
public:
    int StudentID = 0;
};

extern TPsmApp *PsmApp;

// The drill's global objects (the pupil, rules, pupils, summaries, speed units): made when
// the drill starts, freed with the program.
class TPsmGlobals
{
public:
    static void Create();
    static void Free();
};
