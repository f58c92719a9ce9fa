#pragma once

#include "core/saymoney/TPointTag.h"

#include <QString>

// An amount in English cheque wording: "SAY US DOLLARS ONE AND CENTS FIVE ONLY".
class TxSayMoneyString
{
public:
    // AAmountString: digits with an optional "." and fraction, as typed.
    static QString GetSayMoneyString_ByS(
        const QString &AAmountString, const QString &ACurrencyName, TPointTag APointTag);

    // Words of the integer part, groups of three joined with ","; no words for an empty
    // text, "0", or 18 digits and more. Scales up to "quadrillion" (17 digits).
    static QString GetIntEnglish_ByS(const QString &AIntString);

    // The fraction (the digits after the ".") in each style; empty when there are no words.
    static QString GetFracEnglish_CENTS(const QString &AFracString);
    static QString GetFracEnglish_POINT(const QString &AFracString);
    static QString GetFracEnglish_Percent(const QString &AFracString);

    // 0 to 99; 0 is "zero" only where a digit is spelled out.
    static QString GetEnglish_0_99(int ANumber, bool AZeroAsWord = false);
    // 0 to 999: "one hundred and five".
    static QString GetEnglish_0_999(int ANumber);

private:
    // The first two fraction digits, a single digit d as d0.
    static QString TwoFracDigits(const QString &AFracString);
};
