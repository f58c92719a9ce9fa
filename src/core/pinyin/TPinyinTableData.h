#pragma once

#include <cstdint>

// The readings table generated at build time (tools/pinyin/make_pinyin_table.py): toneless
// syllables, the distinct sets of syllables a character reads as, and for each run of
// consecutive code points with readings the set of every character.
namespace PinyinTableData {

struct TRun
{
    std::uint32_t First; // first code point of the run
    std::uint16_t Count; // code points in the run
    std::uint32_t Offset; // index of the run's first character in CharSets
};

extern const char *const Syllables[];
extern const int SyllableCount;
// The syllables of set i are SetSyllables[SetStarts[i]] up to SetSyllables[SetStarts[i + 1]].
extern const std::uint16_t SetSyllables[];
extern const std::uint32_t SetStarts[];
extern const int SetCount;
// Ordered by First.
extern const TRun Runs[];
extern const int RunCount;
extern const std::uint16_t CharSets[];

} // namespace PinyinTableData
