/*
 * Fetches the list text, reads candidates from its section names alone and keeps the complete ones
 * not yet present. ReadFromWeb passes the text to ReadFromText, which adds each entry through
 * AddOne_NoRepeat; the lines inside the sections are ignored. Entries are separate heap objects,
 * so a returned pointer stays valid while the list grows.
 */
#include "core/update/TPopularMiniAppList.h"

#include "core/update/TMemIniText.h"
#include "core/update/TMyHttpUtils.h"

#include <QStringList>

TPopularMiniApp *TPopularMiniAppList::AddOne(qint32 AAppID, const QString &AAppName, const QString &AChsName)
{
    auto item = std::make_unique<TPopularMiniApp>();
    item->AppID = AAppID;
    item->AppName = AAppName.trimmed();
    item->ChsName = AChsName.trimmed();
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

TPopularMiniApp *TPopularMiniAppList::AddOne_NoRepeat(qint32 AAppID, const QString &AAppName, const QString &AChsName)
{
    // Number and name must both match: 6 with "redpacket" repeats 6 with "RedPacket", but 7 with
    // the same name is a new entry.
    if (Find_ByAppID(AAppID, AAppName))
        return nullptr;
    return AddOne(AAppID, AAppName, AChsName);
}

TPopularMiniApp *TPopularMiniAppList::Find_ByAppID(qint32 AAppID, const QString &AAppName) const
{
    const QString name = AAppName.trimmed();
    for (const auto &item : FItems) {
        if (item->AppID == AAppID && item->AppName.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

bool TPopularMiniAppList::ReadFromWeb()
{
    const QString text = TMyHttpUtils::DoHttp_GetPopularMiniAppsString().trimmed();
    if (text.isEmpty())
        return false;
    // The result tells only that text arrived; it is true even when no section name gave an entry.
    ReadFromText(text);
    return true;
}

void TPopularMiniAppList::ReadFromText(const QString &AText)
{
    const QStringList names = TMemIniText(AText).SectionNames();
    for (const QString &name : names) {
        // "006_RedPacket_红包礼金管理": number, name, display name (cut at a further "_").
        const QStringList parts = name.split(QLatin1Char('_'));
        // value() gives an empty string beyond the last part, so a name such as "006_RedPacket" is
        // skipped below and not read out of range.
        const QString idText = parts.value(0).trimmed();
        const QString appName = parts.value(1).trimmed();
        const QString chsName = parts.value(2).trimmed();
        if (idText.isEmpty() || appName.isEmpty() || chsName.isEmpty())
            continue;
        bool ok = false;
        // Read in base 10, so "006" gives 6; "6_A_x" and "006_A_y" thus name the same entry, and
        // the first one's display name stays.
        const qint32 id = idText.toInt(&ok);
        if (!ok || id <= 0)
            continue;
        AddOne_NoRepeat(id, appName, chsName);
    }
}
