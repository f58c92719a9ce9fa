#pragma once

#include <QString>
#include <QStringList>

class TSayMoneyCurrencyList;

// The texts of one conversion of a valid amount (a text TSayMoneyAmount accepts).
class TSayMoneyConversion
{
public:
    // Chinese capitals; from 1000 on followed by the amount grouped by 亿 and 万 in brackets.
    static QString ChsText(const QString &AAmount);
    // From 1000 on the amount with thousands separators; then the English wording of each
    // currency: one line, or its three styles when the amount has a fraction. Without
    // AGroupByComma the wording's commas become blanks.
    static QStringList EnglishLines(
        const QString &AAmount, const TSayMoneyCurrencyList &ACurrencies, bool AGroupByComma);
};
