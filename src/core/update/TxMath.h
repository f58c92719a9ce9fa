#pragma once

#include <QString>

class TxMath
{
public:
    // True when (AllowEqualMin and d = dMin) or (AllowEqualMax and d = dMax) or dMin < d < dMax.
    static bool IsInMinMax(bool AllowEqualMin, bool AllowEqualMax, double d, double dMin, double dMax);
    // Interval notation "[1.00,1.05)": "[" includes the lower bound, "]" the upper one.
    static bool IsInRangeString(const QString &ARangeString, double d);
    // The decimal text (point as separator, blanks around ignored) as a number, or ADefault.
    static double StrToFloatDef(const QString &S, double ADefault);
};
