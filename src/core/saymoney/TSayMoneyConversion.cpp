/*
 * Builds the Chinese and English result texts from one amount text. The number made from it serves
 * the Chinese capitals and the test for 1000, while grouping and English wording work on the text
 * itself and so keep its digits as typed.
 */
#include "core/saymoney/TSayMoneyConversion.h"

#include "core/saymoney/TSayMoneyAmount.h"
#include "core/saymoney/TSayMoneyCurrencyList.h"
#include "core/saymoney/TxMoney.h"
#include "core/saymoney/TxNumberString.h"

namespace {
// A text that is no number counts as 0, because IsDecimalNumber then leaves the value untouched.
double amountOf(const QString &AAmount)
{
    double value = 0;
    TSayMoneyAmount::IsDecimalNumber(AAmount, &value);
    return value;
}
} // namespace

QString TSayMoneyConversion::ChsText(const QString &AAmount)
{
    const double amount = amountOf(AAmount);
    QString text = TxMoney::MoneyToBigChs(amount);
    // 12345 gets "1万 2345" in the brackets.
    if (amount >= 1000)
        text += QStringLiteral("  （%1）")
                    .arg(TxNumberString::ToThousandsString_Yi_Wan(
                        AAmount, QStringLiteral("亿 "), QStringLiteral("万 ")));
    return text;
}

QStringList TSayMoneyConversion::EnglishLines(
    const QString &AAmount, const TSayMoneyCurrencyList &ACurrencies, bool AGroupByComma)
{
    QStringList lines;
    if (amountOf(AAmount) >= 1000) {
        lines.append(QStringLiteral("千位分隔：") + TxNumberString::ToThousandsString3_2(AAmount));
        lines.append(QString());
    }
    for (int i = 0; i < ACurrencies.Count(); ++i) {
        const TSayMoneyCurrency *currency = ACurrencies.Items(i);
        QString cents = currency->GetOutputText_ByAmountString(AAmount, ptCENTS);
        QString point = currency->GetOutputText_ByAmountString(AAmount, ptPOINT);
        QString percent = currency->GetOutputText_ByAmountString(AAmount, ptPercent);
        // These commas stand between the groups of three digits in the wording, as in "ONE
        // THOUSAND,FIVE".
        if (!AGroupByComma) {
            for (QString *text : { &cents, &point, &percent })
                text->replace(QLatin1Char(','), QLatin1Char(' '));
        }
        // Without a fraction all styles give the same text, so one line is enough. "5.00" still
        // shows three, since the point style spells out each digit.
        if (cents != point) {
            lines.append(QStringLiteral("%1(三种格式)").arg(currency->ChsName));
            lines << cents << point << percent;
        } else {
            lines.append(QStringLiteral("%1：%2").arg(currency->ChsName, cents));
        }
        lines.append(QString());
    }
    return lines;
}
