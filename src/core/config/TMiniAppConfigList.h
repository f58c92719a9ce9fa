#pragma once

#include <QString>
#include <memory>
#include <vector>

class TMiniAppConfig;

// The mini-app configurations of the resource, in resource order (owning).
class TMiniAppConfigList
{
public:
    TMiniAppConfigList();
    ~TMiniAppConfigList();

    // Reads the "MiniAppConfigs_ini" resource; an unreadable resource leaves the list empty.
    void LoadFromRes();
    void LoadFromText(const QString &AIniText);
    TMiniAppConfig *Find_ByAppID(qint32 AAppID) const;

    int Count() const { return int(FItems.size()); }
    TMiniAppConfig *Items(int AIndex) const { return FItems.at(AIndex).get(); }

private:
    std::vector<std::unique_ptr<TMiniAppConfig>> FItems;
};

extern TMiniAppConfigList *MiniAppConfigList;
