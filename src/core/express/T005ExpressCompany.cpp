/*
 * Builds the message lines that name an express company, and the link that opens its fill-in page
 * for one waybill number. The link line relies on MakeLinkUrl, which encodes the number and then
 * walks the template once.
 */
#include "core/express/T005ExpressCompany.h"

#include "core/config/TVendorSettings.h"
#include "core/express/T005WxExpressUtils.h"

#include <QUrl>

QString T005ExpressCompany::GetLine_Header() const
{
    return QStringLiteral("【%1 - %2微信填单】")
        .arg(TVendorSettings::CurrentBrandWord(), T005WxExpressUtils::RemoveRightChars_ForCompanyName(CompanyName));
}

QString T005ExpressCompany::GetLine_WaybillNo(const QString &AWaybillNo) const
{
    // Both texts go in with one arg call, so a "%1" typed in the number is not taken for a
    // placeholder.
    return QStringLiteral("%1单号：%2").arg(CompanyName, AWaybillNo);
}

QString T005ExpressCompany::GetLine_LinkUrl(const QString &AWaybillNo) const
{
    return QStringLiteral("微信填单网址：") + MakeLinkUrl(AWaybillNo);
}

QString T005ExpressCompany::MakeLinkUrl(const QString &AWaybillNo) const
{
    const QString number = QString::fromLatin1(QUrl::toPercentEncoding(AWaybillNo));
    // The template is a format text: "%s" takes the number, "%%" stands for "%".
    QString result;
    bool placed = false;
    for (qsizetype i = 0; i < LinkUrlTemplate.size(); ++i) {
        const QChar c = LinkUrlTemplate.at(i);
        // The template "q=%s&r=5%%" with the number "A&1" gives "q=A%261&r=5%". A lone "%", one
        // before another character and a second "%s" are copied unchanged.
        if (c == QLatin1Char('%') && i + 1 < LinkUrlTemplate.size()) {
            const QChar next = LinkUrlTemplate.at(i + 1);
            if (next == QLatin1Char('%')) {
                result += QLatin1Char('%');
                ++i;
                continue;
            }
            if (next == QLatin1Char('s') && !placed) {
                result += number;
                placed = true;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}
