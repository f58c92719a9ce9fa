/*
 * Fills the vendor's settings with built-in defaults and lets an ini file replace single values.
 * Overrides land in the same public fields that the URL helpers read on each call, so a helper
 * called after LoadOverrides gives the new address. The global pointer starts null, and only
 * CurrentBrandWord allows for that.
 */
#include "core/config/TVendorSettings.h"

#include "core/ini/TxIniFileObject.h"

#include <QFile>

TVendorSettings *VendorSettings = nullptr;

TVendorSettings::TVendorSettings()
    : BrandWord(QStringLiteral("蓝橙"))
    , CompanyName(QStringLiteral("蓝橙软件工作室"))
    , CompanyAddress(QStringLiteral("浙江省杭州市西湖区文三路"))
    , CompanyTel(QStringLiteral("0571-88886666"))
    , CompanyEmail(QStringLiteral("service@lancheng.example"))
    , CompanyQQ(QStringLiteral("800012345"))
    , CompanyWebsite(QStringLiteral("https://www.lancheng.example"))
    , ClientRootUrl(QStringLiteral("https://client.lancheng.example"))
    , FilesRootUrl(QStringLiteral("https://files.lancheng.example"))
    , DatabaseAdminUser(QStringLiteral("SYSDBA"))
    , DatabaseAdminPassword(QStringLiteral("pinewoods"))
    , UpdatePackagePassword(QStringLiteral("QuietRiverFox"))
    , UpdatePublicKeyHex(QStringLiteral("ccac0a197bf0ce5cdc393a126bd88a260cef87bbba050561caf14acec38c5887"))
{ }

QString TVendorSettings::WithSlash(const QString &AUrl)
{
    // Stripping first leaves exactly one slash at the end, whether the setting had none or
    // several; an empty setting gives "/".
    return NoSlash(AUrl) + QLatin1Char('/');
}

QString TVendorSettings::NoSlash(const QString &AUrl)
{
    QString s = AUrl;
    // Removes every trailing slash, so "a/b//" becomes "a/b"; an empty text ends the loop at once.
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

QString TVendorSettings::CompanyWebsiteWithSlash() const
{
    return WithSlash(CompanyWebsite);
}
QString TVendorSettings::CompanyWebsiteNoSlash() const
{
    return NoSlash(CompanyWebsite);
}
QString TVendorSettings::ClientRootUrlWithSlash() const
{
    return WithSlash(ClientRootUrl);
}
QString TVendorSettings::FilesRootUrlWithSlash() const
{
    return WithSlash(FilesRootUrl);
}

void TVendorSettings::LoadOverrides(const QString &AIniFilePath)
{
    if (!QFile::exists(AIniFilePath))
        return;
    const TxIniFileObject ini(AIniFilePath);
    const QString section = QStringLiteral("Vendor");
    // Pairs each ini key with the address of its field in this object; a new setting can be
    // overridden only once it has a line here.
    const struct
    {
        const char *key;
        QString *field;
    } keys[] = {
        { "BrandWord", &BrandWord },
        { "CompanyName", &CompanyName },
        { "CompanyAddress", &CompanyAddress },
        { "CompanyTel", &CompanyTel },
        { "CompanyEmail", &CompanyEmail },
        { "CompanyQQ", &CompanyQQ },
        { "CompanyWebsite", &CompanyWebsite },
        { "ClientRootUrl", &ClientRootUrl },
        { "FilesRootUrl", &FilesRootUrl },
        { "DatabaseAdminUser", &DatabaseAdminUser },
        { "DatabaseAdminPassword", &DatabaseAdminPassword },
        { "UpdatePackagePassword", &UpdatePackagePassword },
        { "UpdatePublicKeyHex", &UpdatePublicKeyHex },
    };
    for (const auto &k : keys) {
        const QString key = QLatin1String(k.key);
        // Asking for the key first keeps the present value when the key is absent, whatever
        // ReadString would give for it.
        if (ini.ValueExists(section, key))
            *k.field = ini.ReadString(section, key);
    }
}

QString TVendorSettings::CurrentBrandWord()
{
    // Before the global object exists, a temporary one supplies the default, which no ini file has
    // touched.
    return VendorSettings ? VendorSettings->BrandWord : TVendorSettings().BrandWord;
}
