#pragma once

#include <QString>

// The result of the last summation of an input frame.
class TMySumResult
{
public:
    bool IsSuccess = true;
    QString ErrorRows; // invalid row or line numbers joined by "、"
    qint32 NumberCount = 0;
    double SumQty = 0;
    double SumValue = 0;

    // Success, no error rows, 0, 0, 0: before each summation.
    void Reset() { *this = TMySumResult(); }
};
