#pragma once

#include <QStringList>

// The Mandarin readings of Chinese characters, without tones (ü written both as v and as u),
// from the table compiled in.
class TPinyinTable
{
public:
    // The reading set of a character; -1 when the table has no reading for it.
    static int ReadingSet(char32_t ACodePoint);
    // The syllables of a reading set, as indexes for Syllable().
    static const std::uint16_t *SetBegin(int ASet);
    static const std::uint16_t *SetEnd(int ASet);
    static const char *Syllable(int AIndex);
    // All readings of a character, ordered alphabetically; empty when it has none.
    static QStringList Readings(char32_t ACodePoint);
};
