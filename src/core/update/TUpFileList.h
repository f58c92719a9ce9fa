#pragma once

#include <QString>
#include <memory>
#include <vector>

// One program file and the new file from the update folder that replaces (or creates) it.
struct TUpFile
{
    QString MasterFilePath;
    QString UpdateFilePath;
};

// The files of one update; the list owns its entries.
class TUpFileList
{
public:
    TUpFile *Add(const QString &AMasterFilePath, const QString &AUpdateFilePath);
    int Count() const { return int(FItems.size()); }
    TUpFile *Items(int AIndex) const { return FItems.at(size_t(AIndex)).get(); }

    // Deletes every "<file>_bak" and "<file>.bak"; returns the first "_bak" still there, or empty.
    QString Delete_BakFiles() const;
    // Deletes every new file of the update folder.
    bool Delete_UpFiles() const;

    static QString BakFilePath(const QString &AMasterFilePath);
    // True for a bare file name: no folder separator and no "..".
    static bool IsPlainFileName(const QString &AName);

private:
    std::vector<std::unique_ptr<TUpFile>> FItems;
};
