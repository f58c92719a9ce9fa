#pragma once

#include <QString>

// The text tools of the number lines ("对齐", "分组", "左对齐", "右对齐"). Widths are display
// widths (a double-wide character counts two), so the lines meet in a monospaced font.
class TSumLineTools
{
public:
    // Each line trimmed; non-empty lines get two leading blanks, empty lines stay.
    static QString AlignLeft(const QString &AText);
    // "?" removed and each line trimmed, then every non-empty line padded on the left to the
    // width of the longest line plus 2.
    static QString AlignRight(const QString &AText);
    // The right-aligned text, or the left-aligned one when the text is right-aligned already
    // (compared right-trimmed).
    static QString AlignToggle(const QString &AText);
    // Empty lines dropped, then two empty lines after every AGroupSize-th line; 0: no groups.
    static QString Group(const QString &AText, int AGroupSize);
};
