#pragma once

#include <QString>
#include <QStringView>

// The number syntax of the sum calculator: an optional sign, decimal digits with "." as the
// decimal point and an optional exponent ("1e3"). Thousands separators, inner blanks,
// "inf", "nan" and values beyond the range of a double are not numbers; a value too small
// for a double reads as 0.
class TNumberText
{
public:
    // True (with the value) when the whole text is a number; the text is taken as it is,
    // untrimmed.
    static bool TryToFloat(QStringView AText, double &AValue);
    static bool IsNumber(QStringView AText);
    // The text trimmed read as a number, else the default.
    static double ToFloatDef(const QString &AText, double ADefault);
    // The part of a line that is read: everything from the first "//" cut off, then trimmed.
    static QStringView CleanLine(QStringView ALine);
    // The text split into lines at CR LF, LF or CR; a line break at the very end ends the
    // last line and starts no empty one.
    static QStringList SplitLines(const QString &AText);
};
