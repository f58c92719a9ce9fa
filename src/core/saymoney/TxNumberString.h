#pragma once

#include <QString>
#include <QStringList>

// Digit grouping of a number given as text: 1,234,567.5 and 1亿 2345万 6789.5.
class TxNumberString
{
public:
    // Thousands separators; a text in exponent form (with an E) comes back unchanged.
    static QString ToThousandsString3_2(const QString &ANumberSting);
    // Groups of four digits, AWan after the second-to-last group and AYi after the
    // third-to-last, without other separators.
    static QString ToThousandsString_Yi_Wan(const QString &ANumerString, const QString &AYi, const QString &AWan);
    // The integer part cut into groups of APartLen digits from the right and joined with
    // ASeparator; the sign and the fraction are kept, "," already in the text is dropped.
    static QString SeparateByLen_FromRight(const QString &ANumString, int APartLen, const QString &ASeparator);

private:
    struct TParts
    {
        QString Sign;
        QStringList Groups;
        QString Fraction;
    };
    static TParts Split(const QString &ANumString, int APartLen);
    static QString Join(const TParts &AParts, const QString &AGroups);
};
