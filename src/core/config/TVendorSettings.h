#pragma once

#include <QString>

// The vendor's fixed data: brand, contact and the roots of its web services.
// Secrets the program needs (the database administrator password, the update package
// password, the key that signs update packages) are settings too, each with its default;
// a "Vendor.ini" beside the program may override any value (section [Vendor]).
class TVendorSettings
{
public:
    TVendorSettings();

    QString BrandWord;
    QString CompanyName;
    QString CompanyAddress;
    QString CompanyTel;
    QString CompanyEmail;
    QString CompanyQQ;
    QString CompanyWebsite;
    QString ClientRootUrl;
    QString FilesRootUrl;

    QString DatabaseAdminUser;
    QString DatabaseAdminPassword;
    QString UpdatePackagePassword;
    // Ed25519 public key (hexadecimal) that verifies update packages.
    QString UpdatePublicKeyHex;

    QString CompanyWebsiteWithSlash() const;
    QString CompanyWebsiteNoSlash() const;
    QString ClientRootUrlWithSlash() const;
    QString FilesRootUrlWithSlash() const;

    // Overrides from an ini file's [Vendor] section; missing keys keep their values.
    void LoadOverrides(const QString &AIniFilePath);

    // The brand word of the global settings, or the built-in one before they exist.
    static QString CurrentBrandWord();

    static QString WithSlash(const QString &AUrl);
    static QString NoSlash(const QString &AUrl);
};

extern TVendorSettings *VendorSettings;
