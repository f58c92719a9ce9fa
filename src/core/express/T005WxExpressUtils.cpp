/*
 * Cleans, masks and checks waybill numbers and shortens company names, as text functions without
 * any state.
 */
#include "core/express/T005WxExpressUtils.h"

namespace {
QString withoutEnding(const QString &AText, const QString &AEnding)
{
    return AText.endsWith(AEnding, Qt::CaseInsensitive) ? AText.left(AText.size() - AEnding.size()) : AText;
}

QString maskedTail(const QString &AWaybillNo, int AStars)
{
    // With three stars "1234567" gives "1234***", while "123456" gives empty text.
    if (AWaybillNo.size() <= 6)
        return QString();
    return AWaybillNo.left(AWaybillNo.size() - AStars) + QString(AStars, QLatin1Char('*'));
}
} // namespace

QString T005WxExpressUtils::RemoveRightChars_ForCompanyName(const QString &ACompanyName)
{
    // The inner call runs first, so the order of the endings matters: "顺丰快递速运" loses only "速运" and
    // gives "顺丰快递".
    return withoutEnding(withoutEnding(ACompanyName, QStringLiteral("快递")), QStringLiteral("速运"));
}

QString T005WxExpressUtils::WaybillNoToxxx(const QString &AWaybillNo)
{
    return maskedTail(AWaybillNo, 3);
}

QString T005WxExpressUtils::WaybillNoToxxxx(const QString &AWaybillNo)
{
    return maskedTail(AWaybillNo, 4);
}

QString T005WxExpressUtils::NormalizeWaybillNo(const QString &ATyped)
{
    QString result;
    const QString trimmed = ATyped.trimmed();
    result.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        // Trimming took the outer spaces; this drops those between the digits, 0x3000 being the
        // full-width space.
        if (c == QLatin1Char(' ') || c == QChar(0x3000))
            continue;
        // The full-width digits lie in one run, so the distance from 0xFF10 is the digit's value:
        // 0xFF15 becomes "5".
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            result += QChar(u'0' + (c.unicode() - 0xFF10));
        else
            result += c;
    }
    return result;
}

bool T005WxExpressUtils::IsShortSFWaybillNo(const QString &AWaybillNo)
{
    return AWaybillNo.size() == 14 && AWaybillNo.startsWith(QLatin1String("SF"), Qt::CaseInsensitive);
}

QString T005WxExpressUtils::CorrectShortSFWaybillNo(const QString &AWaybillNo)
{
    // "SF234567890123" becomes "SF1234567890123", 15 characters. Nothing is checked here, so
    // callers ask IsShortSFWaybillNo first; a typed "sf" comes out in capitals.
    return QStringLiteral("SF1") + AWaybillNo.mid(2);
}
