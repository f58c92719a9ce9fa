#pragma once

#include <QString>
#include <QStringList>

class TMiniAppIni;

// One mini-app's section of the configuration resource, with "[Default]" applied first.
class TMiniAppConfig
{
public:
    QString SectionName;
    qint32 AppID = 0;
    QString AppName;
    QString ChsName;
    QString Version;
    QString DefaultSize;
    QString MinSize;
    bool UseFdb = false;
    bool IsSingleMode = false;
    QString FdbResName;
    QStringList FTabStrings;
    QString TabColor;
    QStringList FGroupCategoryStrings;
    QString StatusBarWidths;

    QString AppID_00N() const;
    QString AppID_AppName() const;
    QString SoftwareNameWithDot() const;
    QString SoftwareNameNoDot() const;
    double VersionAsFloat() const;

    bool Is_001_Sum() const { return AppID == 1; }
    bool Is_002_SayMoney() const { return AppID == 2; }
    bool Is_003_SayDate() const { return AppID == 3; }
    bool Is_004_PrimarySchoolMath() const { return AppID == 4; }

    void ReadFromIniSection(const TMiniAppIni &AIni, const QString &ASectionName);

    // Splits "006_RedPacket_红包礼金管理" into number, AppName and ChsName; false when the
    // name is no mini-app (fewer than three non-empty pieces or a number of 0 or less).
    static bool ParseSectionName(const QString &ASectionName, qint32 *AAppID, QString *AAppName, QString *AChsName);
    // "True"/"False" in any case, else a decimal or "0x" number; *AOk false when it is neither.
    static bool ParseBool(const QString &AValue, bool *AOk);
    // The version "1.0.5" as the number 1.05 (integer part, then every later digit as fraction).
    static double VersionStrAsFloat(const QString &AVersion);
};

extern TMiniAppConfig *CurrentAppConfig;
