#pragma once

#include <QString>

class TxVersionString
{
public:
    // "1.0.5" -> 1.05: digits before the first "." form the integer part, every later digit
    // the fraction in order; everything else is dropped; no digits at all gives 0.
    static double VersionStrToFloat(const QString &S);
};
