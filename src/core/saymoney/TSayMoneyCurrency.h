#pragma once

#include "core/saymoney/TPointTag.h"

#include <QString>

// One currency of the English wording: its Chinese name and the name the wording uses.
class TSayMoneyCurrency
{
public:
    QString ChsName;
    QString CurrencyName;

    // The wording of the amount in this currency.
    QString GetOutputText_ByAmountString(const QString &AAmountString, TPointTag APointTag) const;
};
