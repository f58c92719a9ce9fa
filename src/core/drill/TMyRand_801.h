#pragma once

// The numbers of one addition (A + B = C) or subtraction (A − B = C) question, drawn
// uniformly with both bounds included.
class TMyRand_801
{
public:
    static int RandRange(int AMin, int AMax);
    // With carry (AMaxValue > 10 only): the units of A and B carry into the tens.
    static void RandAdditionABC(int AMaxValue, bool AIsCarry, int &A, int &B, int &C);
    // With borrow (AMaxValue > 10 only): B is larger than the units of A.
    static void RandSubtractionABC(int AMaxValue, bool AIsBorrow, int &A, int &B, int &C);
};
