#pragma once

#include <QString>

class TxMathString
{
public:
    // "1200x680" (also "X", "*" or "," between): width and height; false when the text is
    // empty or has no separator (both then 0). A part that is no number reads as 0.
    static bool GetWidthHeight(const QString &AText, int *AWidth, int *AHeight);
};
