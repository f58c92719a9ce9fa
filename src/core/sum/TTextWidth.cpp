#include "core/sum/TTextWidth.h"

#include <iterator>

namespace {
struct TRange
{
    char32_t First;
    char32_t Last;
};

// The East Asian wide and full-width ranges that terminals show in two cells.
constexpr TRange WideRanges[] = {
    { 0x1100, 0x115F }, // hangul jamo initials
    { 0x231A, 0x231B }, { 0x2329, 0x232A }, { 0x23E9, 0x23EC }, { 0x23F0, 0x23F0 }, { 0x23F3, 0x23F3 },
    { 0x25FD, 0x25FE }, { 0x2614, 0x2615 }, { 0x2648, 0x2653 }, { 0x267F, 0x267F }, { 0x2693, 0x2693 },
    { 0x26A1, 0x26A1 }, { 0x26AA, 0x26AB }, { 0x26BD, 0x26BE }, { 0x26C4, 0x26C5 }, { 0x26CE, 0x26CE },
    { 0x26D4, 0x26D4 }, { 0x26EA, 0x26EA }, { 0x26F2, 0x26F3 }, { 0x26F5, 0x26F5 }, { 0x26FA, 0x26FA },
    { 0x26FD, 0x26FD }, { 0x2705, 0x2705 }, { 0x270A, 0x270B }, { 0x2728, 0x2728 }, { 0x274C, 0x274C },
    { 0x274E, 0x274E }, { 0x2753, 0x2755 }, { 0x2757, 0x2757 }, { 0x2795, 0x2797 }, { 0x27B0, 0x27B0 },
    { 0x27BF, 0x27BF }, { 0x2B1B, 0x2B1C }, { 0x2B50, 0x2B50 }, { 0x2B55, 0x2B55 },
    { 0x2E80, 0x303E }, // CJK radicals, ideographic description, CJK symbols and punctuation
    { 0x3041, 0x33FF }, // kana, bopomofo, hangul compatibility jamo, kanbun, CJK compatibility
    { 0x3400, 0x4DBF }, // CJK extension A
    { 0x4E00, 0x9FFF }, // CJK unified ideographs
    { 0xA000, 0xA4CF }, // Yi
    { 0xA960, 0xA97F }, // hangul jamo extended A
    { 0xAC00, 0xD7A3 }, // hangul syllables
    { 0xF900, 0xFAFF }, // CJK compatibility ideographs
    { 0xFE10, 0xFE19 }, // vertical forms
    { 0xFE30, 0xFE6F }, // CJK compatibility forms, small form variants
    { 0xFF00, 0xFF60 }, // full-width forms
    { 0xFFE0, 0xFFE6 }, // full-width signs (￥, ￠, ...)
    { 0x16FE0, 0x16FE4 }, { 0x17000, 0x18AFF }, { 0x1B000, 0x1B2FF }, // tangut, kana supplement
    { 0x1F004, 0x1F004 }, { 0x1F0CF, 0x1F0CF }, { 0x1F18E, 0x1F18E }, { 0x1F191, 0x1F19A },
    { 0x1F200, 0x1F2FF }, // enclosed ideographic supplement
    { 0x1F300, 0x1F320 }, { 0x1F32D, 0x1F335 }, { 0x1F337, 0x1F37C }, { 0x1F37E, 0x1F393 }, { 0x1F3A0, 0x1F3CA },
    { 0x1F3CF, 0x1F3D3 }, { 0x1F3E0, 0x1F3F0 }, { 0x1F3F4, 0x1F3F4 }, { 0x1F3F8, 0x1F43E }, { 0x1F440, 0x1F440 },
    { 0x1F442, 0x1F4FC }, { 0x1F4FF, 0x1F53D }, { 0x1F54B, 0x1F54E }, { 0x1F550, 0x1F567 }, { 0x1F57A, 0x1F57A },
    { 0x1F595, 0x1F596 }, { 0x1F5A4, 0x1F5A4 }, { 0x1F5FB, 0x1F64F }, { 0x1F680, 0x1F6C5 }, { 0x1F6CC, 0x1F6CC },
    { 0x1F6D0, 0x1F6D2 }, { 0x1F6D5, 0x1F6D7 }, { 0x1F6EB, 0x1F6EC }, { 0x1F6F4, 0x1F6FC }, { 0x1F7E0, 0x1F7EB },
    { 0x1F90C, 0x1F93A }, { 0x1F93C, 0x1F945 }, { 0x1F947, 0x1F9FF }, { 0x1FA70, 0x1FAFF },
    { 0x20000, 0x2FFFD }, // CJK extensions B to F, compatibility supplement
    { 0x30000, 0x3FFFD }, // CJK extension G and later
};
} // namespace

int TTextWidth::CharWidth(char32_t ACodePoint)
{
    if (ACodePoint < 0x1100)
        return 1;
    // The ranges are in ascending order.
    const TRange *first = std::begin(WideRanges);
    const TRange *last = std::end(WideRanges);
    while (first < last) {
        const TRange *mid = first + (last - first) / 2;
        if (ACodePoint < mid->First)
            last = mid;
        else if (ACodePoint > mid->Last)
            first = mid + 1;
        else
            return 2;
    }
    return 1;
}

int TTextWidth::Width(QStringView AText)
{
    int width = 0;
    const qsizetype n = AText.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = AText[i].unicode();
        if (AText[i].isHighSurrogate() && i + 1 < n && AText[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(AText[i], AText[i + 1]);
            ++i;
        }
        width += CharWidth(c);
    }
    return width;
}

QString TTextWidth::PadRight(const QString &AText, int AWidth)
{
    const int w = Width(AText);
    return w >= AWidth ? AText : AText + QString(AWidth - w, QLatin1Char(' '));
}

QString TTextWidth::PadLeft(const QString &AText, int AWidth)
{
    const int w = Width(AText);
    return w >= AWidth ? AText : QString(AWidth - w, QLatin1Char(' ')) + AText;
}
