#pragma once

#include <QString>

// Rules of the waybill numbers and company names of the express waybill helper.
class T005WxExpressUtils
{
public:
    // Without a trailing "快递", then without a trailing "速运" (letter case ignored):
    // "顺丰速运快递" gives "顺丰", "德邦快递" gives "德邦".
    static QString RemoveRightChars_ForCompanyName(const QString &ACompanyName);
    // A number of more than 6 characters without its last 3 (4) followed by "***" ("****");
    // empty for a shorter number. The user types the missing digits of the next waybill.
    static QString WaybillNoToxxx(const QString &AWaybillNo);
    static QString WaybillNoToxxxx(const QString &AWaybillNo);

    // The typed number as stored: trimmed, without ASCII and full-width spaces, full-width
    // digits made ASCII; letters are left as typed.
    static QString NormalizeWaybillNo(const QString &ATyped);
    // An SF number a scanner read one digit short: begins with "SF" (any case) and has 14
    // characters instead of 15.
    static bool IsShortSFWaybillNo(const QString &AWaybillNo);
    // "SF", the digit 1 and the rest after the first two characters.
    static QString CorrectShortSFWaybillNo(const QString &AWaybillNo);
};
