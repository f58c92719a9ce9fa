#pragma once

#include <QString>
#include <QStringList>

// The amount typed for conversion: cleaned, checked, and what the result area says instead
// of a conversion when it cannot be converted.
class TSayMoneyAmount
{
public:
    enum TCheck { ckValid, ckEmpty, ckNotNumber, ckNegative, ckTooLarge };

    // Trimmed; "。" read as ".", both kinds of comma dropped, full-width digits made ASCII.
    static QString CorrectionAmountString(const QString &AText);

    // A decimal number as typed by hand (sign, digits, point, exponent; blanks around it).
    static bool IsDecimalNumber(const QString &AText, double *AValue = nullptr);

    // ACleaned: a text from CorrectionAmountString. Up to 12 integer digits are valid.
    static TCheck Check(const QString &ACleaned);

    // The lines shown for an amount that is not valid: the help for an empty amount, else
    // the error; none for a valid amount.
    static QStringList CheckLines(TCheck ACheck, const QString &ACompanyWebsite);
    static QStringList HelpLines(const QString &ACompanyWebsite);
};
