#pragma once

#include "core/update/TPopularMiniApp.h"

#include <QString>
#include <memory>
#include <vector>

// The vendor's other mini-apps in the order they were added; the list owns its entries.
class TPopularMiniAppList
{
public:
    TPopularMiniApp *AddOne(qint32 AAppID, const QString &AAppName, const QString &AChsName);
    // Nothing when an entry with the same number and name is already there.
    TPopularMiniApp *AddOne_NoRepeat(qint32 AAppID, const QString &AAppName, const QString &AChsName);
    // Same number and same name (trimmed, any case).
    TPopularMiniApp *Find_ByAppID(qint32 AAppID, const QString &AAppName) const;
    // Adds the entries of the client site's list; false when nothing could be read.
    bool ReadFromWeb();
    // Adds the entries named by the section names of the list text.
    void ReadFromText(const QString &AText);

    int Count() const { return int(FItems.size()); }
    TPopularMiniApp *Items(int AIndex) const { return FItems.at(size_t(AIndex)).get(); }

private:
    std::vector<std::unique_ptr<TPopularMiniApp>> FItems;
};
