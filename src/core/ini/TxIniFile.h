#pragma once

#include <QString>

// One-shot operations on an ini file given by path: each opens the file, does one thing and
// closes it. Writes return false when the file could not be written (read-only, missing folder).
class TxIniFile
{
public:
    // Deletes one key; true when it was not there.
    static bool EraseNameValue(const QString &AIniFilePath, const QString &ASectionName, const QString &AName);
    // Deletes a whole section; true when it was not there.
    static bool EraseSection(const QString &AIniFilePath, const QString &ASectionName);
    // 0 when the key is absent, no number, or the file does not exist.
    static qint32 ReadInteger(const QString &AIniFilePath, const QString &ASection, const QString &AName);
    // Empty when the key is absent or the file does not exist.
    static QString ReadString(const QString &AIniFilePath, const QString &ASection, const QString &AName);
    // The section's "key=value" lines joined with "\n"; empty when the file does not exist.
    static QString ReadOneSectionStringsText(const QString &AIniFilePath, const QString &ASectionName);
    // Creates file and section when needed.
    static bool WriteInteger(const QString &AIniFilePath, const QString &ASection, qint32 AValue, const QString &AName);
    static bool WriteString(
        const QString &AIniFilePath, const QString &ASection, const QString &AValue, const QString &AName);
    // Only for an existing file (false, writing nothing, otherwise): the section then holds
    // every "key=value" line of AStringsText whose trimmed key is not empty, key and value
    // trimmed, in one replacement of the file.
    static bool WriteOneSectionStringsText(
        const QString &AIniFilePath, const QString &ASectionName, const QString &AStringsText);
    // Creates the file's folder and every missing folder above it.
    static bool TryForceDirectories_ByIniFilePath(const QString &AIniFilePath);
};
