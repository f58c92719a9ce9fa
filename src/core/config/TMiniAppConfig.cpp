/*
 * Turns ini text into the typed fields of one mini-app and builds its display names and version
 * number. ReadFromIniSection is meant to run more than once on the same object: text and boolean
 * fields keep their value when a section lacks the key, so a later section overrides an earlier
 * one key by key. List fields are replaced on each run.
 */
#include "core/config/TMiniAppConfig.h"

#include "core/config/TMiniAppIni.h"
#include "core/config/TMiniAppUtils.h"
#include "core/config/TVendorSettings.h"

TMiniAppConfig *CurrentAppConfig = nullptr;

QString TMiniAppConfig::AppID_00N() const
{
    return TMiniAppUtils::MakeAppID00N(AppID);
}

QString TMiniAppConfig::AppID_AppName() const
{
    return TMiniAppUtils::MakeAppIDName(AppID, AppName);
}

QString TMiniAppConfig::SoftwareNameWithDot() const
{
    return QStringLiteral("%1·%2").arg(TVendorSettings::CurrentBrandWord(), ChsName);
}

QString TMiniAppConfig::SoftwareNameNoDot() const
{
    return TVendorSettings::CurrentBrandWord() + ChsName;
}

double TMiniAppConfig::VersionAsFloat() const
{
    return VersionStrAsFloat(Version);
}

// Text without a dot is read as it stands, so "2" gives 2.0. Text that is still no number gives
// 0.0.
double TMiniAppConfig::VersionStrAsFloat(const QString &AVersion)
{
    const qsizetype dot = AVersion.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? AVersion : AVersion.left(dot);
    QString fraction;
    if (dot >= 0) {
        for (const QChar c : QStringView(AVersion).mid(dot + 1)) {
            // Later dots and letters are skipped, so "1.2.3b" collects "23" and becomes 1.23.
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                fraction.append(c);
        }
    }
    const QString text = fraction.isEmpty() ? intPart : intPart + QLatin1Char('.') + fraction;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

bool TMiniAppConfig::ParseSectionName(const QString &ASectionName, qint32 *AAppID, QString *AAppName, QString *AChsName)
{
    // Pieces after the third are ignored. The outputs are written only once all checks have
    // passed, so a false return leaves them unchanged.
    QStringList pieces = ASectionName.split(QLatin1Char('_'));
    for (QString &p : pieces)
        p = p.trimmed();
    if (pieces.size() < 3 || pieces[0].isEmpty() || pieces[1].isEmpty() || pieces[2].isEmpty())
        return false;
    bool ok = false;
    // Base 10 is given explicitly, so the leading zeros of "006" do not matter and the id is 6.
    const qint32 id = pieces[0].toInt(&ok, 10);
    if (!ok || id <= 0)
        return false;
    *AAppID = id;
    *AAppName = pieces[1];
    *AChsName = pieces[2];
    return true;
}

bool TMiniAppConfig::ParseBool(const QString &AValue, bool *AOk)
{
    const QString v = AValue.trimmed();
    *AOk = true;
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    qint64 n = 0;
    // The prefix is cut off before parsing in base 16: "0x10" gives 16 and so true, "0x0" gives
    // false. Unreadable text returns false with *AOk false, so callers must look at *AOk.
    if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toLongLong(&ok, 16);
    else
        n = v.toLongLong(&ok, 10);
    *AOk = ok;
    return ok && n != 0;
}

namespace {
// Leaves the field alone when the key is missing, but a key with an empty value does overwrite it.
void readText(const TMiniAppIni &ini, const QString &section, const char *key, QString &field)
{
    bool found = false;
    const QString v = ini.ReadValue(section, QLatin1String(key), &found);
    if (found)
        field = v;
}

void readBool(const TMiniAppIni &ini, const QString &section, const char *key, bool &field)
{
    bool found = false;
    const QString v = ini.ReadValue(section, QLatin1String(key), &found);
    if (!found)
        return;
    bool ok = false;
    const bool b = TMiniAppConfig::ParseBool(v, &ok);
    // A value that is no boolean is treated like a missing key and keeps what an earlier section
    // set.
    if (ok)
        field = b;
}

void readList(const TMiniAppIni &ini, const QString &section, const char *key, QStringList &field)
{
    // Cleared even when the section has no such key, so a list from an earlier section does not
    // carry over, unlike the text and boolean fields.
    field.clear();
    const QString prefix = QLatin1String(key) + QLatin1Char('=');
    const QStringList lines = ini.SectionLines(section);
    for (const QString &line : lines) {
        // Stored lines have no spaces around their first "=", so the prefix "Tabs=" matches
        // exactly, and each repeated key adds one entry in file order.
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            field.append(line.mid(prefix.size()));
    }
}
} // namespace

void TMiniAppConfig::ReadFromIniSection(const TMiniAppIni &AIni, const QString &ASectionName)
{
    readText(AIni, ASectionName, "Version", Version);
    readText(AIni, ASectionName, "DefaultSize", DefaultSize);
    readText(AIni, ASectionName, "MinSize", MinSize);
    readBool(AIni, ASectionName, "UseFdb", UseFdb);
    readBool(AIni, ASectionName, "IsSingleMode", IsSingleMode);
    readText(AIni, ASectionName, "FdbResName", FdbResName);
    readList(AIni, ASectionName, "Tabs", FTabStrings);
    readText(AIni, ASectionName, "TabColor", TabColor);
    readList(AIni, ASectionName, "GroupCategoryID", FGroupCategoryStrings);
    readText(AIni, ASectionName, "StatusBarWidths", StatusBarWidths);
}
