#pragma once

#include <QString>

// An express company with a WeChat fill-in page for its waybills, and the lines of the
// message text that name it.
class T005ExpressCompany
{
public:
    qint32 CompanyID = 0;
    QString CompanyName; // the full name, "顺丰快递"
    QString LinkUrlTemplate; // the fill-in address with one "%s" where the waybill number goes

    // "【蓝橙 - 顺丰微信填单】": the brand word and the short company name.
    QString GetLine_Header() const;
    // "顺丰快递单号：" followed by the number as typed.
    QString GetLine_WaybillNo(const QString &AWaybillNo) const;
    // "微信填单网址：" followed by the fill-in address of the number.
    QString GetLine_LinkUrl(const QString &AWaybillNo) const;
    // The template with the number in place of its "%s". The number is URL-encoded there, so
    // that a "&" or "#" typed in it cannot change which page opens.
    QString MakeLinkUrl(const QString &AWaybillNo) const;
};
