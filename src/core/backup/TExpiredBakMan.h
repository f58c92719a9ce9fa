#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Thins out the date folders of one backup root: of three consecutive days where the next
// comes within a week and the one after within two days, the first goes. The newest
// AKeepCount folders always stay. Only sub-folders named exactly like a date folder
// ("2024年03月05日") take part; other folders and files are never touched.
class TExpiredBakMan
{
public:
    TExpiredBakMan() = default;

    void ScanDir(const QString &ARootDir, int AKeepCount);
    void DeleteExpiredDirs();

    const QStringList &ExpiredDirections() const { return FExpiredDirections; }

    // The day a date folder's name stands for; invalid when the name is no date folder.
    static QDate DateOfFolderName(const QString &AName);

private:
    QStringList FExpiredDirections;
};
