/*
 * Passes the amount on to TxSayMoneyString with CurrencyName; ChsName plays no part in the
 * wording.
 */
#include "core/saymoney/TSayMoneyCurrency.h"

#include "core/saymoney/TxSayMoneyString.h"

QString TSayMoneyCurrency::GetOutputText_ByAmountString(const QString &AAmountString, TPointTag APointTag) const
{
    return TxSayMoneyString::GetSayMoneyString_ByS(AAmountString, CurrencyName, APointTag);
}
