#pragma once

#include <QString>
#include <QStringView>

// Widths of texts in a monospaced font, as a terminal shows them: a character shown double
// wide (CJK ideographs, kana, hangul, full-width forms and punctuation, wide emoji) counts
// two, every other character one. Used to line texts up in columns.
class TTextWidth
{
public:
    static int CharWidth(char32_t ACodePoint);
    static int Width(QStringView AText);
    // The text with blanks added on the right (left-aligned) or on the left (right-aligned)
    // up to the width; a wider text is kept whole.
    static QString PadRight(const QString &AText, int AWidth);
    static QString PadLeft(const QString &AText, int AWidth);
};
