/*
 * Draws the numbers of drill questions by choosing two of the three and deriving the last, so the
 * equation holds without retries.
 */
#include "core/drill/TMyRand_801.h"

#include <QRandomGenerator>

int TMyRand_801::RandRange(int AMin, int AMax)
{
    if (AMax <= AMin)
        return AMin;
    // bounded() excludes its limit, hence the added 1: for 2 to 9 it draws 0 to 7.
    return AMin + int(QRandomGenerator::global()->bounded(quint32(AMax - AMin) + 1));
}

void TMyRand_801::RandAdditionABC(int AMaxValue, bool AIsCarry, int &A, int &B, int &C)
{
    if (AMaxValue > 10 && AIsCarry) {
        if (AMaxValue == 20) {
            // Sums 11 to 18 of two one-digit numbers.
            A = RandRange(2, 9);
            // A = 2 leaves only 9 for B, while A = 9 allows 2 to 9.
            B = RandRange(11 - A, 9);
            C = A + B;
            return;
        }
        A = RandRange(2, AMaxValue - 11);
        C = RandRange(A / 10 * 10 + 10, AMaxValue);
        B = C - A;
        return;
    }
    A = RandRange(1, AMaxValue);
    C = RandRange(A, AMaxValue);
    B = C - A;
}

void TMyRand_801::RandSubtractionABC(int AMaxValue, bool AIsBorrow, int &A, int &B, int &C)
{
    if (AMaxValue > 10 && AIsBorrow) {
        A = RandRange(10, AMaxValue);
        // For A = 23, C runs from 14 to 19, so B is 4 to 9, above the units digit 3.
        const int low = A - 9;
        const int high = A / 10 * 10 - 1;
        // A ending in 9 leaves no number that borrows.
        C = low <= high ? RandRange(low, high) : low;
        B = A - C;
        return;
    }
    A = RandRange(0, AMaxValue);
    C = RandRange(0, A);
    B = A - C;
}
