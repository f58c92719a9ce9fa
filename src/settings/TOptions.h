#pragma once

// Placeholder until the options file lands.
class TOptions
{
public:
    void LoadFromIni() {}
    void SaveToIni() {}
};

extern TOptions *Options;
