/*
 * Builds one configuration for each ini section whose name parses as a mini-app, and owns them
 * all.
 */
#include "core/config/TMiniAppConfigList.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppIni.h"
#include "core/util/TxRes.h"

TMiniAppConfigList *MiniAppConfigList = nullptr;

TMiniAppConfigList::TMiniAppConfigList() = default;
TMiniAppConfigList::~TMiniAppConfigList() = default;

void TMiniAppConfigList::LoadFromRes()
{
    LoadFromText(TxRes::LoadText(QStringLiteral("MiniAppConfigs_ini")));
}

void TMiniAppConfigList::LoadFromText(const QString &AIniText)
{
    // Destroys the old configurations, so pointers obtained from Items or Find_ByAppID before a
    // reload must not be used after it.
    FItems.clear();
    TMiniAppIni ini;
    ini.LoadFromText(AIniText);
    const QStringList sections = ini.SectionNames();
    for (const QString &name : sections) {
        qint32 id = 0;
        QString appName, chsName;
        // This also passes over "Default", which has a single piece.
        if (!TMiniAppConfig::ParseSectionName(name, &id, &appName, &chsName))
            continue;
        auto config = std::make_unique<TMiniAppConfig>();
        config->SectionName = name;
        config->AppID = id;
        config->AppName = appName;
        config->ChsName = chsName;
        // The order matters: the mini-app's own section is read second so that its values win over
        // the defaults.
        config->ReadFromIniSection(ini, QStringLiteral("Default"));
        config->ReadFromIniSection(ini, name);
        FItems.push_back(std::move(config));
    }
}

TMiniAppConfig *TMiniAppConfigList::Find_ByAppID(qint32 AAppID) const
{
    // If two sections share an id, the first in file order is returned.
    for (const auto &item : FItems) {
        if (item->AppID == AAppID)
            return item.get();
    }
    return nullptr;
}
