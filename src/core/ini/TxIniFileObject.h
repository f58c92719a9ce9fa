#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// One ini file, read whole into memory when opened. Sections and keys match without regard
// to case; the first occurrence of a key wins, also across repeated sections of one name.
// Every change is written through at once by replacing the file atomically (temporary file,
// then rename); lines the change does not concern keep their bytes and their order.
// A write returns false, leaving the file as it was, when the file cannot be replaced
// (read-only file or folder, missing folder) or could not be read when opened.
class TxIniFileObject
{
public:
    using TNameValue = std::pair<QString, QString>;

    explicit TxIniFileObject(const QString &AFilePath);

    QString FilePath() const { return FFilePath; }
    // Whether the file existed when it was last read.
    bool FileExists() const { return FExisted; }

    QStringList ReadSections() const;
    bool SectionExists(const QString &ASection) const;
    bool ValueExists(const QString &ASection, const QString &AName) const;

    // The value with the spaces around it removed; ADefault when the key is absent.
    QString ReadString(const QString &ASection, const QString &AName, const QString &ADefault = QString()) const;
    // Decimal, or hexadecimal after "0x"/"0X"; ADefault when absent or no 32-bit number.
    qint32 ReadInteger(const QString &ASection, const QString &AName, qint32 ADefault) const;
    // Read as an integer, non-zero meaning true.
    bool ReadBool(const QString &ASection, const QString &AName, bool ADefault) const;
    // ADefault when absent, no number, or not finite.
    double ReadFloat(const QString &ASection, const QString &AName, double ADefault) const;
    // The section's keys with their values, in file order, the first of repeated keys only.
    QList<TNameValue> ReadSectionValues(const QString &ASection) const;

    // Creates file and section when needed. False, writing nothing, for an empty section or
    // key name, a key that could not be read back ("=", leading "[" or ";"), or a line break
    // in any of the three.
    bool WriteString(const QString &ASection, const QString &AName, const QString &AValue);
    bool WriteInteger(const QString &ASection, const QString &AName, qint32 AValue);
    bool WriteBool(const QString &ASection, const QString &AName, bool AValue); // "1" / "0"
    bool WriteFloat(const QString &ASection, const QString &AName, double AValue);

    // Deletes every occurrence of the key; true when nothing was there.
    bool DeleteKey(const QString &ASection, const QString &AName);
    // Deletes the section (all sections of that name); true when there was none.
    bool EraseSection(const QString &ASection);
    // The section then holds exactly these keys (a later repeated name overrides the value of an
    // earlier one), in one replacement of the file; it keeps its place, or is appended.
    // Pairs with an unusable name are skipped. An empty list erases the section.
    bool ReplaceSection(const QString &ASection, const QList<TNameValue> &AValues);

    static bool TryParseInteger(const QString &AText, qint32 *AValue);
    static bool TryParseFloat(const QString &AText, double *AValue);
    // The shortest text that reads back to the same number, "." as decimal separator.
    static QString FloatToText(double AValue);

    static bool IsValidSectionName(const QString &ASection);
    static bool IsValidKeyName(const QString &AName);

private:
    enum class TLineKind { Other, Section, Key };
    struct TLine
    {
        QByteArray Raw; // without the line break
        TLineKind Kind = TLineKind::Other;
        QString Name; // section or key name, trimmed
        QString Value; // key value, trimmed
    };

    void Load();
    bool ReloadWhenChangedOnDisk();
    bool Save();
    static TLine ParseLine(const QByteArray &ARaw);
    static TLine MakeKeyLine(const QString &AName, const QString &AValue);
    static TLine MakeSectionLine(const QString &ASection);

    // Index of the first key line of that name in the section(s), or -1.
    int FindKey(const QString &ASection, const QString &AName) const;
    // Index of the first header of that section, or -1.
    int FindSection(const QString &ASection) const;
    // One past the last non-blank line of the section starting at header index AHeader.
    int SectionInsertPos(int AHeader) const;
    // One past the last line of the section starting at header index AHeader.
    int SectionEnd(int AHeader) const;
    template <class F> void ForEachKeyLine(const QString &ASection, F AFunc) const;

    QString FFilePath;
    std::vector<TLine> FLines;
    QByteArray FLineBreak = "\n";
    bool FHasBom = false;
    bool FExisted = false;
    bool FReadFailed = false;
    QDateTime FDiskModified;
    qint64 FDiskSize = -1;
};
