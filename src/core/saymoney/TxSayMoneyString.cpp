/*
 * Words an amount text in English, from the inside out: numbers below 100, then below 1000, then
 * groups of three digits with their scale words, and last the fraction in one of three styles. It
 * reads digits from the text rather than from a floating-point number, so nothing is rounded.
 * Input a helper cannot word comes back as an empty text, which the callers leave out.
 * GetSayMoneyString_ByS joins the parts, then tidies blanks and case once for the whole sentence.
 */
#include "core/saymoney/TxSayMoneyString.h"

#include <QStringList>
#include <array>

namespace {
const std::array<const char *, 20> Units
    = { "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
          "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen" };
// The first two places are never read, since numbers below 20 come from Units.
const std::array<const char *, 10> Tens
    = { "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety" };
// One word per group of three digits; 17 digits, the longest text read, need six.
const std::array<const char *, 6> Scales = { "", "thousand", "million", "billion", "trillion", "quadrillion" };

// The value of a text of digits; -1 when it holds anything else.
int digitsValue(const QString &ADigits)
{
    // An empty text gives -1 rather than 0, so a missing fraction differs from a fraction of
    // zeros. Callers pass at most three digits, which cannot overflow an int.
    if (ADigits.isEmpty())
        return -1;
    int value = 0;
    for (const QChar c : ADigits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}
} // namespace

QString TxSayMoneyString::GetEnglish_0_99(int ANumber, bool AZeroAsWord)
{
    // The -1 of digitsValue ends here and becomes an empty text.
    if (ANumber < 0 || ANumber > 99)
        return QString();
    if (ANumber == 0)
        return AZeroAsWord ? QStringLiteral("zero") : QString();
    if (ANumber < 20)
        return QLatin1String(Units[ANumber]);
    const QString tens = QLatin1String(Tens[ANumber / 10]);
    if (ANumber % 10 == 0)
        return tens;
    return tens + QLatin1Char('-') + QLatin1String(Units[ANumber % 10]);
}

QString TxSayMoneyString::GetEnglish_0_999(int ANumber)
{
    if (ANumber < 0 || ANumber > 999)
        return QString();
    if (ANumber < 100)
        return GetEnglish_0_99(ANumber);
    // 305 becomes "three hundred and five", 300 just "three hundred".
    QString result = QLatin1String(Units[ANumber / 100]) + QStringLiteral(" hundred");
    if (ANumber % 100 != 0)
        result += QStringLiteral(" and ") + GetEnglish_0_99(ANumber % 100);
    return result;
}

QString TxSayMoneyString::GetIntEnglish_ByS(const QString &AIntString)
{
    QString s = AIntString;
    s.remove(QLatin1Char(','));
    // A plain zero has no words, so 0.05 is worded by its fraction alone. The length limit keeps
    // the groups within the six entries of Scales.
    if (s.isEmpty() || s == QLatin1String("0") || s.size() >= 18)
        return QString();
    QStringList groups; // lowest first
    // Cuts from the right, and qMax shortens the last cut to what is left: "1234567" gives 567,
    // 234, 1.
    for (qsizetype end = s.size(); end > 0; end -= 3)
        groups.append(s.mid(qMax<qsizetype>(0, end - 3), end - qMax<qsizetype>(0, end - 3)));
    QStringList pieces;
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
        const int value = digitsValue(groups.at(i));
        // A group of zeros is passed over with its scale word: 1000005 has no thousands and reads
        // "one million,five".
        if (value <= 0)
            continue;
        // The lowest group has an empty scale word and so ends in a blank, which
        // GetSayMoneyString_ByS removes later.
        pieces.append(GetEnglish_0_999(value) + QLatin1Char(' ') + QLatin1String(Scales[size_t(i)]));
    }
    return pieces.join(QLatin1Char(','));
}

// One digit means tenths, so "5" becomes "50". Further digits are cut off, not rounded: "129"
// gives "12". An empty fraction stays empty.
QString TxSayMoneyString::TwoFracDigits(const QString &AFracString)
{
    const QString two = AFracString.left(2);
    return two.size() == 1 ? two + QLatin1Char('0') : two;
}

QString TxSayMoneyString::GetFracEnglish_CENTS(const QString &AFracString)
{
    return GetEnglish_0_99(digitsValue(TwoFracDigits(AFracString)));
}

QString TxSayMoneyString::GetFracEnglish_POINT(const QString &AFracString)
{
    QStringList words;
    for (const QChar c : AFracString) {
        // Each digit is worded by itself, zeros included: "05" gives "zero five". Other characters
        // add no word.
        const QString word = GetEnglish_0_99(digitsValue(QString(c)), true);
        if (!word.isEmpty())
            words.append(word);
    }
    return words.join(QLatin1Char(' '));
}

QString TxSayMoneyString::GetFracEnglish_Percent(const QString &AFracString)
{
    QString digits = TwoFracDigits(AFracString);
    // The words stop at two digits but the figure keeps the rest after a point: "125" gives
    // "twelve 12.5/100", while "5" gives "fifty 50/100".
    if (AFracString.size() >= 3)
        digits = AFracString.left(2) + QLatin1Char('.') + AFracString.mid(2);
    return QStringLiteral("%1 %2/100").arg(GetFracEnglish_CENTS(AFracString), digits);
}

QString TxSayMoneyString::GetSayMoneyString_ByS(
    const QString &AAmountString, const QString &ACurrencyName, TPointTag APointTag)
{
    QString integer = AAmountString;
    QString fraction;
    // Without a point the fraction stays empty, and each style below then leaves the integer words
    // as they are.
    if (const qsizetype dot = AAmountString.indexOf(QLatin1Char('.')); dot >= 0) {
        integer = AAmountString.left(dot);
        fraction = AAmountString.mid(dot + 1);
    }
    const QString intWords = GetIntEnglish_ByS(integer);
    QString text = intWords;
    switch (APointTag) {
    case ptCENTS:
        if (const QString words = GetFracEnglish_CENTS(fraction); !words.isEmpty())
            text = QStringLiteral("%1 AND CENTS %2").arg(intWords, words);
        break;
    case ptPOINT:
        if (const QString words = GetFracEnglish_POINT(fraction); !words.isEmpty())
            text = QStringLiteral("%1 POINT %2").arg(intWords, words);
        break;
    case ptPercent:
        if (!fraction.isEmpty())
            text = QStringLiteral("%1 AND %2").arg(intWords, GetFracEnglish_Percent(fraction));
        break;
    }
    QString result = QStringLiteral("SAY %1 %2 ONLY").arg(ACurrencyName, text);
    // An empty integer part or the blank after the lowest group leaves two blanks in a row: 0.05
    // first reads "SAY US DOLLARS  AND CENTS five ONLY".
    result.replace(QStringLiteral("  "), QStringLiteral(" "));
    return result.toUpper();
}
