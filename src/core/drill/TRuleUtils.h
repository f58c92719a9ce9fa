#pragma once

// Rule numbers are resource number × 1000000 + section × 1000 + rule of the section.
class TRuleUtils
{
public:
    static int MakeRuleID(int AResID, int ASectionID, int ADetailID)
    {
        return AResID * 1000000 + ASectionID * 1000 + ADetailID;
    }
    static int GetResID(int ARuleID) { return ARuleID / 1000000; }
    static int GetSectionID(int ARuleID) { return (ARuleID / 1000) % 1000; }
    static int GetDetailID(int ARuleID) { return ARuleID % 1000; }
};
