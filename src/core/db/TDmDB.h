#pragma once

class TDbConnection;

// The data module of the main database: its connection and, with it, its transaction.
class TDmDB
{
public:
    TDmDB();
    ~TDmDB();
    TDmDB(const TDmDB &) = delete;
    TDmDB &operator=(const TDmDB &) = delete;

    TDbConnection *FDConnection1;
    // The transaction of FDConnection1 (a connection carries its one transaction).
    TDbConnection *FDTransaction1() const { return FDConnection1; }
};

extern TDmDB *DmDB;
