/*
 * Adds up counts and money so that friends' sums can form totals.
 */
#include "core/giftbook/T006RelationsSums.h"

void T006RelationsSums::AddTotals(const T006RelationsSums &AOther)
{
    InCount += AOther.InCount;
    InMoney += AOther.InMoney;
    OutCount += AOther.OutCount;
    OutMoney += AOther.OutMoney;
}
