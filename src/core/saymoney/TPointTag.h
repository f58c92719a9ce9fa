#pragma once

// How the English wording spells the fraction of an amount.
enum TPointTag {
    ptCENTS, // "ONE AND CENTS FIVE"
    ptPOINT, // "ONE POINT ZERO FIVE"
    ptPercent, // "ONE AND FIVE 05/100"
};
