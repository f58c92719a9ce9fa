#pragma once

#include <QString>

// What an extraction may write at the most.
struct TUnZipLimits
{
    qint64 MaxTotalBytes = 512LL * 1024 * 1024;
    // Bytes written for each byte of the package.
    qint64 MaxRatio = 100;
};

// Extraction of the update package.
class TxVclZip
{
public:
    // Extracts every entry below AOutDir (folders re-created, files overwritten) with
    // APassword. True when at least one file was extracted. Nothing is written, and false is
    // returned, for an empty archive or one with an entry whose name is absolute or holds
    // "..", an entry that is a link, device, pipe or socket, a file entry without the
    // password's encryption, or more bytes than ALimits allow; a read error, a wrong password
    // or more bytes than announced stop the extraction, which then removes what it wrote.
    static bool UnZipAllFilesToDir(const QString &AZipFilePath, const QString &AOutDir, const QString &APassword,
        const TUnZipLimits &ALimits = TUnZipLimits());
    // True for a relative entry name that stays below the folder it is extracted to.
    static bool IsSafeEntryName(const QString &AName);
};
