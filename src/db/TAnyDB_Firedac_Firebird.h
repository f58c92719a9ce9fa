#pragma once

class TDmDB;

// Placeholder until the database layer lands.
class TAnyDB_Firedac_Firebird
{
public:
    void BindConnection(TDmDB *) {}
};

extern TAnyDB_Firedac_Firebird *AnyDB;
