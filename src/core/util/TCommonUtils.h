#pragma once

#include <QString>

class TCommonUtils
{
public:
    // A short decimal code of a folder path: ASCII letters lowered, spaces trimmed,
    // then a running sum over the UTF-16 code units. Used to name the single-instance lock.
    static QString MakeMutexCode(const QString &S);
    // The path as the code reads it: ASCII letters lowered, spaces trimmed.
    static QString MutexCodeText(const QString &S);
};
