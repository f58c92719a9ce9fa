#pragma once

#include <QString>

#include <string>
#include <vector>

// A name prepared once for pinyin search (the readings of its characters looked up), so that
// many names can be tested against every keystroke.
class TPinyinName
{
public:
    TPinyinName() = default;
    explicit TPinyinName(const QString &AName);

    // AQuery as TPinyinMatch::Query gives it. AFromStart: the text must be spelled from the
    // name's first character on ("ln" and "lina" for 李娜, not "na").
    bool Matches(const std::u32string &AQuery, bool AFromStart = false) const;

private:
    struct TUnit
    {
        char32_t Char; // case-folded
        int Set; // reading set of a Chinese character, -1 for other characters
    };
    std::vector<TUnit> FUnits;
};

// Whether a name is found by typed text. From some character of the name on, consecutive
// characters spell the text: each Chinese character by itself or by a beginning of one of its
// readings (the initial "l", "zh", the whole syllable "li"), each other character by itself.
// So "ln", "lina", "li na", "李n", "lin" and "na" find 李娜, and "tom" finds "Tom Li".
// Letters compare without regard to case, blanks are ignored, ü may be typed as v or u.
class TPinyinMatch
{
public:
    // The typed text as names are compared with it: case-folded, without blanks, ü as v.
    static std::u32string Query(const QString &AText);
    static bool Matches(const QString &AName, const QString &AText);
};
