/*
 * Thins out daily backup folders in two stages. ScanDir sorts the names that DateOfFolderName
 * accepts and appends the surplus paths to FExpiredDirections; DeleteExpiredDirs then removes what
 * is listed, so the scan has to come first. The list is not cleared between scans, so several
 * roots can be gathered before one delete.
 */
#include "core/backup/TExpiredBakMan.h"

#include "core/config/TApp.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QDate TExpiredBakMan::DateOfFolderName(const QString &AName)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})年(\\d{2})月(\\d{2})日$"));
    const QRegularExpressionMatch m = re.match(AName);
    if (!m.hasMatch())
        return {};
    const int year = m.captured(1).toInt();
    if (year < 1900 || year > 3000)
        return {};
    return QDate(year, m.captured(2).toInt(), m.captured(3).toInt()); // invalid when the day does not exist
}

void TExpiredBakMan::ScanDir(const QString &ARootDir, int AKeepCount)
{
    // A relative root would resolve against the working folder, which is no backup root.
    if (ARootDir.isEmpty() || !QDir::isAbsolutePath(ARootDir))
        return;
    const QDir root(ARootDir);
    if (!root.exists())
        return;
    // The loop below reads names i + 1 and i + 2, which stay inside the list because at least two
    // are kept.
    const int keepCount = qMax(AKeepCount, 2);

    QStringList names;
    const QFileInfoList entries
        = root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo &fi : entries) {
        if (DateOfFolderName(fi.fileName()).isValid())
            names << fi.fileName();
    }
    names.sort(); // text order is date order for these names

    const QString rootWithSlash = TApp::EnsureSlash(ARootDir);
    const int n = int(names.size()) - keepCount;
    for (int i = 0; i < n; ++i) {
        // With folders of 1, 6 and 7 March and two kept, the gaps are 5 and 1 days and the 1st
        // goes; with 8 March instead of the 7th the second gap is 2 and it stays.
        const QDate d0 = DateOfFolderName(names.at(i));
        const QDate d1 = DateOfFolderName(names.at(i + 1));
        const QDate d2 = DateOfFolderName(names.at(i + 2));
        if (d0.daysTo(d1) < 7 && d1.daysTo(d2) < 2)
            FExpiredDirections << rootWithSlash + names.at(i);
    }
}

void TExpiredBakMan::DeleteExpiredDirs()
{
    for (const QString &path : std::as_const(FExpiredDirections)) {
        const QFileInfo fi(path);
        if (fi.isDir() && !fi.isSymLink())
            QDir(path).removeRecursively();
    }
}
