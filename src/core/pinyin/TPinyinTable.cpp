/*
 * Finds the pinyin readings of a character in constant tables: the code point leads to a run, the
 * run to a set number, and the set to a range of syllable indexes.
 */
#include "core/pinyin/TPinyinTable.h"

#include "core/pinyin/TPinyinTableData.h"

#include <algorithm>

using namespace PinyinTableData;

int TPinyinTable::ReadingSet(char32_t ACodePoint)
{
    const TRun *end = Runs + RunCount;
    // The last run starting at or before the code point.
    const TRun *run = std::upper_bound(Runs, end, ACodePoint, [](char32_t cp, const TRun &r) { return cp < r.First; });
    // The search relies on runs sorted by First; here even the first run starts later.
    if (run == Runs)
        return -1;
    --run;
    // A run with First 100 and Count 5 ends at 104; 105 lies in a gap.
    if (ACodePoint >= run->First + run->Count)
        return -1;
    return CharSets[run->Offset + (ACodePoint - run->First)];
}

const std::uint16_t *TPinyinTable::SetBegin(int ASet)
{
    return SetSyllables + SetStarts[ASet];
}

const std::uint16_t *TPinyinTable::SetEnd(int ASet)
{
    // A set ends where the next begins, so SetStarts needs one closing entry.
    return SetSyllables + SetStarts[ASet + 1];
}

const char *TPinyinTable::Syllable(int AIndex)
{
    return AIndex >= 0 && AIndex < SyllableCount ? Syllables[AIndex] : "";
}

QStringList TPinyinTable::Readings(char32_t ACodePoint)
{
    QStringList result;
    const int set = ReadingSet(ACodePoint);
    if (set < 0)
        return result;
    for (const std::uint16_t *s = SetBegin(set); s != SetEnd(set); ++s)
        result << QString::fromLatin1(Syllable(*s));
    return result;
}
