/*
 * Turns typed text into an amount that can be converted, or into the lines shown in its place. The
 * text is first cleaned by CorrectionAmountString, then judged by Check, whose result CheckLines
 * translates into a message. Check does not clean, so the order matters: a comma left in the text
 * makes it no number.
 */
#include "core/saymoney/TSayMoneyAmount.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

QString TSayMoneyAmount::CorrectionAmountString(const QString &AText)
{
    QString s = AText.trimmed();
    s.replace(QStringLiteral("。"), QStringLiteral("."));
    s.remove(QStringLiteral("，"));
    s.remove(QLatin1Char(','));
    for (QChar &c : s) {
        // The full-width digits are consecutive, so the distance from U+FF10 is the digit: U+FF15
        // becomes '5'.
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
    }
    return s;
}

bool TSayMoneyAmount::IsDecimalNumber(const QString &AText, double *AValue)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    const QString s = AText.trimmed();
    if (!number.match(s).hasMatch())
        return false;
    bool ok = false;
    const double value = QLocale::c().toDouble(s, &ok);
    // Out of the range of a floating-point number is no number either.
    if (!ok || !std::isfinite(value))
        return false;
    // AValue is written only on success; a refused text leaves the caller's value as it was.
    if (AValue)
        *AValue = value;
    return true;
}

TSayMoneyAmount::TCheck TSayMoneyAmount::Check(const QString &ACleaned)
{
    if (ACleaned.isEmpty())
        return ckEmpty;
    double value = 0;
    if (!IsDecimalNumber(ACleaned, &value))
        return ckNotNumber;
    if (value < 0)
        return ckNegative;
    const qsizetype dot = ACleaned.indexOf(QLatin1Char('.'));
    const qsizetype integerLength = dot >= 0 ? dot : ACleaned.size();
    // "999999999999.99" has 12 characters before the point and passes, 13 are too many, leading
    // zeros included. The value test catches short texts in exponent form such as "5e20".
    if (value > 1e13 || integerLength >= 13)
        return ckTooLarge;
    return ckValid;
}

QStringList TSayMoneyAmount::HelpLines(const QString &ACompanyWebsite)
{
    return { QString(), QStringLiteral("请输入小写金额，软件将自动输出大写金额"), QString(),
        QStringLiteral("本软件支持9999亿以下的金额转换（12位数字）"), QString(),
        QStringLiteral("如果发现转换错误，请反馈给我们！"), QString(), QString(), QString(),
        QStringLiteral("常用货币符号：￥  $   €   ￡"), QString(), QStringLiteral("蓝橙官方网址：") + ACompanyWebsite,
        QString(), QString() };
}

QStringList TSayMoneyAmount::CheckLines(TCheck ACheck, const QString &ACompanyWebsite)
{
    switch (ACheck) {
    case ckValid:
        return {};
    case ckEmpty:
        return HelpLines(ACompanyWebsite);
    case ckNotNumber:
        return { QStringLiteral("无效的金额数字！") };
    case ckNegative:
        return { QStringLiteral("不能为负数，请重新输入！") };
    case ckTooLarge:
        return { QStringLiteral("数字过大，无法转换！") };
    }
    return {};
}
