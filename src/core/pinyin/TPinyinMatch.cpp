#include "core/pinyin/TPinyinMatch.h"

#include "core/pinyin/TPinyinTable.h"

#include <bitset>

namespace {
// Longer texts find no name (a name holds at most 50 characters).
constexpr std::size_t MaxQuery = 255;
} // namespace

TPinyinName::TPinyinName(const QString &AName)
{
    const QList<uint> codes = AName.toUcs4();
    FUnits.reserve(codes.size());
    for (const uint code : codes) {
        const auto cp = static_cast<char32_t>(code);
        if (QChar::isSpace(cp))
            continue;
        FUnits.push_back({ QChar::toCaseFolded(cp), TPinyinTable::ReadingSet(cp) });
    }
}

bool TPinyinName::Matches(const std::u32string &AQuery, bool AFromStart) const
{
    const std::size_t m = AQuery.size();
    if (m == 0)
        return true;
    if (m > MaxQuery)
        return false;
    // reach[j]: the first j characters of the text are spelled by the characters before the
    // current one. A match may begin at every character (0 always reachable) unless it must
    // begin at the first.
    std::bitset<MaxQuery + 1> reach;
    reach.set(0);
    for (const TUnit &unit : FUnits) {
        std::bitset<MaxQuery + 1> next;
        if (!AFromStart)
            next.set(0);
        for (std::size_t j = 0; j < m; ++j) {
            if (!reach.test(j))
                continue;
            if (unit.Char == AQuery[j])
                next.set(j + 1);
            if (unit.Set < 0)
                continue;
            for (const std::uint16_t *s = TPinyinTable::SetBegin(unit.Set); s != TPinyinTable::SetEnd(unit.Set); ++s) {
                const char *syllable = TPinyinTable::Syllable(*s);
                for (std::size_t l = 0; j + l < m && syllable[l] && char32_t(syllable[l]) == AQuery[j + l]; ++l)
                    next.set(j + l + 1);
            }
        }
        if (next.test(m))
            return true;
        if (next.none())
            return false;
        reach = next;
    }
    return false;
}

std::u32string TPinyinMatch::Query(const QString &AText)
{
    std::u32string result;
    for (const uint code : AText.toUcs4()) {
        const auto cp = static_cast<char32_t>(code);
        if (QChar::isSpace(cp))
            continue;
        const char32_t folded = QChar::toCaseFolded(cp);
        result.push_back(folded == U'ü' ? U'v' : folded);
    }
    return result;
}

bool TPinyinMatch::Matches(const QString &AName, const QString &AText)
{
    return TPinyinName(AName).Matches(Query(AText));
}
