#pragma once

// Placeholder until the database layer lands.
class TDmDB
{
};

extern TDmDB *DmDB;
