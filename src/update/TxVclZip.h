#pragma once

#include <QString>

// Extraction of the update package.
class TxVclZip
{
public:
    // Extracts every entry below AOutDir (folders re-created, files overwritten), using
    // APassword for encrypted entries. True when at least one file was extracted. An empty
    // archive, a read error, a wrong password, or any entry whose name is absolute or holds
    // ".." gives false; in the last case nothing is written.
    static bool UnZipAllFilesToDir(const QString &AZipFilePath, const QString &AOutDir, const QString &APassword);
    // True for a relative entry name that stays below the folder it is extracted to.
    static bool IsSafeEntryName(const QString &AName);
};
