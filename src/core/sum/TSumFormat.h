#pragma once

#include <QString>

// How the sum calculator writes numbers.
class TSumFormat
{
public:
    // "%g": at most 15 significant digits, trailing zeros and a trailing point dropped, in
    // plain notation unless the value is 1e15 or more or below 0.00001 (then "1.5E20",
    // "1E-6"). 12.5 -> "12.5", 1234567 -> "1234567", 0.1 + 0.2 -> "0.3".
    static QString FormatG(double AValue);
    // "%.2f" (also the grid's display format "0.00"): 12.5 -> "12.50".
    static QString Format2(double AValue);
    // "￥" and Format2: 12.5 -> "￥12.50".
    static QString FormatMoney(double AValue);
};
