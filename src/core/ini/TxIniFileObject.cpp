/*
 * Edits an ini file as a list of raw lines, so comments and blank lines outside the edited part
 * survive. Load splits the file into lines that ParseLine sorts into section, key or other, and
 * reads search that list in memory. A write first reloads when the file changed on disk, alters
 * FLines, saves the whole file and puts the old lines back when saving fails. Load, Save and the
 * reload check share a stamp of existence, time and size. Names compare without case, and lookups
 * take the first match.
 */
#include "core/ini/TxIniFileObject.h"

#include "core/util/TxAtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool sameName(const QString &A, const QString &B)
{
    return QString::compare(A, B, Qt::CaseInsensitive) == 0;
}

// A break inside a name or value would split it into extra lines of the file.
bool hasLineBreak(const QString &S)
{
    return S.contains(QLatin1Char('\n')) || S.contains(QLatin1Char('\r'));
}

// Checked by hand because toULongLong would also accept a sign or a second "0x" after the prefix.
bool isHexDigits(const QString &S)
{
    if (S.isEmpty())
        return false;
    for (QChar c : S) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}
} // namespace

TxIniFileObject::TxIniFileObject(const QString &AFilePath)
    : FFilePath(AFilePath)
{
    // Reads at once; a failure is only remembered in FReadFailed, where it later makes writes
    // return false.
    Load();
}

// ---- reading the file ----

void TxIniFileObject::Load()
{
    // Load also serves as the reload, so everything from the earlier read is reset first.
    FLines.clear();
    FLineBreak = "\n";
    FHasBom = false;
    FReadFailed = false;

    const QFileInfo info(FFilePath);
    FExisted = info.exists();
    // The stamp is taken before the content is read, so a change made during the read can still
    // show up at the next check.
    FDiskModified = info.lastModified();
    FDiskSize = FExisted ? info.size() : -1;
    // A missing file is no failure: it counts as empty, and a write may create it.
    if (!FExisted)
        return;

    QFile file(FFilePath);
    // A folder or a file that cannot be opened is a failure, not an empty file; otherwise the next
    // write would replace content that was never read.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        FReadFailed = true;
        return;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        FReadFailed = true;
        return;
    }
    // Kept out of the lines and remembered, so that Save puts it back in front.
    if (data.startsWith(Utf8Bom)) {
        FHasBom = true;
        data.remove(0, Utf8Bom.size());
    }
    // The first break decides for the whole file: Save ends every line with it, so mixed breaks
    // become uniform.
    const qsizetype firstBreak = data.indexOf('\n');
    if (firstBreak > 0 && data.at(firstBreak - 1) == '\r')
        FLineBreak = "\r\n";

    qsizetype start = 0;
    // A break at the end of the file adds no empty line, since start then equals the size. A last
    // line without a break is kept, and Save gives it one.
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArray raw = data.mid(start, end - start);
        if (end < data.size() && raw.endsWith('\r'))
            raw.chop(1); // the CR of a CRLF break
        FLines.push_back(ParseLine(raw));
        start = end + 1;
    }
}

// Another program (another mini-app of the same folder) may have written the file since it
// was read; its changes must survive ours.
bool TxIniFileObject::ReloadWhenChangedOnDisk()
{
    // Compares with the stamp of the last Load or Save, so the object's own save does not count as
    // a change.
    const QFileInfo info(FFilePath);
    const bool exists = info.exists();
    if (exists != FExisted || (exists && (info.lastModified() != FDiskModified || info.size() != FDiskSize)))
        Load();
    // After a failed read writes stay refused until a changed stamp causes a new Load that
    // succeeds.
    return !FReadFailed;
}

TxIniFileObject::TLine TxIniFileObject::ParseLine(const QByteArray &ARaw)
{
    TLine line;
    // Save writes Raw, not Name and Value, so untouched lines keep their spacing and spelling.
    line.Raw = ARaw;
    const QString text = QString::fromUtf8(ARaw).trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')))
        return line;
    if (text.startsWith(QLatin1Char('['))) {
        // The last "]" closes the name: "[a]b]" is the section "a]b". Text after it is ignored for
        // the name but stays in Raw.
        const qsizetype close = text.lastIndexOf(QLatin1Char(']'));
        if (close > 0) {
            line.Kind = TLineKind::Section;
            line.Name = text.mid(1, close - 1).trimmed();
            return line;
        }
        // A header without "]" is no header: an ordinary line of the current section.
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    // A line starting with "=" has no name and stays an ordinary line. Only the first "=" splits,
    // so "a=b=c" has the value "b=c".
    if (eq > 0) {
        const QString name = text.left(eq).trimmed();
        if (!name.isEmpty()) {
            line.Kind = TLineKind::Key;
            line.Name = name;
            line.Value = text.mid(eq + 1).trimmed();
        }
    }
    return line;
}

TxIniFileObject::TLine TxIniFileObject::MakeKeyLine(const QString &AName, const QString &AValue)
{
    // Goes through ParseLine so that Kind, Name and Value are what a later Load would read from
    // the same bytes.
    return ParseLine((AName + QLatin1Char('=') + AValue).toUtf8());
}

TxIniFileObject::TLine TxIniFileObject::MakeSectionLine(const QString &ASection)
{
    return ParseLine((QLatin1Char('[') + ASection + QLatin1Char(']')).toUtf8());
}

// ---- finding lines ----

template <class F> void TxIniFileObject::ForEachKeyLine(const QString &ASection, F AFunc) const
{
    // Keys before the first header belong to no section and are not visited. Repeated sections of
    // one name are walked as if they were one. AFunc ends the walk by returning false; ASection
    // has to arrive trimmed, as the stored names are.
    bool inSection = false;
    for (int i = 0; i < int(FLines.size()); ++i) {
        const TLine &line = FLines[i];
        if (line.Kind == TLineKind::Section)
            inSection = sameName(line.Name, ASection);
        else if (inSection && line.Kind == TLineKind::Key && !AFunc(i, line))
            return;
    }
}

// The result is an index into FLines, valid only until lines are inserted, erased or reloaded; -1
// when absent.
int TxIniFileObject::FindKey(const QString &ASection, const QString &AName) const
{
    int found = -1;
    ForEachKeyLine(ASection.trimmed(), [&](int i, const TLine &line) {
        if (!sameName(line.Name, AName.trimmed()))
            return true;
        found = i;
        return false;
    });
    return found;
}

int TxIniFileObject::FindSection(const QString &ASection) const
{
    for (int i = 0; i < int(FLines.size()); ++i)
        if (FLines[i].Kind == TLineKind::Section && sameName(FLines[i].Name, ASection.trimmed()))
            return i;
    return -1;
}

int TxIniFileObject::SectionEnd(int AHeader) const
{
    // Stops at the next header of whatever name, or at the line count, so the result is one past
    // the section's last line.
    int i = AHeader + 1;
    while (i < int(FLines.size()) && FLines[i].Kind != TLineKind::Section)
        ++i;
    return i;
}

int TxIniFileObject::SectionInsertPos(int AHeader) const
{
    int pos = SectionEnd(AHeader);
    // Steps back over blank lines, so a new key joins the section's text and the gap before the
    // next header stays. With the header at 0, a key at 1, blanks at 2 and 3 and the next header
    // at 4, the result is 2.
    while (pos > AHeader + 1 && FLines[pos - 1].Raw.trimmed().isEmpty())
        --pos;
    return pos;
}

// ---- reading values ----

QStringList TxIniFileObject::ReadSections() const
{
    QStringList names;
    // A "[]" header has an empty name: it ends the section before it but is not listed. A repeated
    // name is listed once, in its first spelling.
    for (const TLine &line : FLines)
        if (line.Kind == TLineKind::Section && !line.Name.isEmpty() && !names.contains(line.Name, Qt::CaseInsensitive))
            names.append(line.Name);
    return names;
}

bool TxIniFileObject::SectionExists(const QString &ASection) const
{
    return FindSection(ASection) >= 0;
}

bool TxIniFileObject::ValueExists(const QString &ASection, const QString &AName) const
{
    return FindKey(ASection, AName) >= 0;
}

QString TxIniFileObject::ReadString(const QString &ASection, const QString &AName, const QString &ADefault) const
{
    const int i = FindKey(ASection, AName);
    return i >= 0 ? FLines[i].Value : ADefault;
}

qint32 TxIniFileObject::ReadInteger(const QString &ASection, const QString &AName, qint32 ADefault) const
{
    const int i = FindKey(ASection, AName);
    qint32 value = 0;
    // A value that does not parse gives the default too, not 0.
    return i >= 0 && TryParseInteger(FLines[i].Value, &value) ? value : ADefault;
}

bool TxIniFileObject::ReadBool(const QString &ASection, const QString &AName, bool ADefault) const
{
    const int i = FindKey(ASection, AName);
    qint32 value = 0;
    // Numbers other than 0 are true; a text such as "true" does not parse and gives the default.
    return i >= 0 && TryParseInteger(FLines[i].Value, &value) ? value != 0 : ADefault;
}

double TxIniFileObject::ReadFloat(const QString &ASection, const QString &AName, double ADefault) const
{
    const int i = FindKey(ASection, AName);
    double value = 0;
    return i >= 0 && TryParseFloat(FLines[i].Value, &value) ? value : ADefault;
}

QList<TxIniFileObject::TNameValue> TxIniFileObject::ReadSectionValues(const QString &ASection) const
{
    QList<TNameValue> values;
    QStringList seen;
    ForEachKeyLine(ASection.trimmed(), [&](int, const TLine &line) {
        // The first of repeated keys counts, in agreement with FindKey.
        if (!seen.contains(line.Name, Qt::CaseInsensitive)) {
            seen.append(line.Name);
            values.append({ line.Name, line.Value });
        }
        return true;
    });
    return values;
}

// ---- writing ----

bool TxIniFileObject::IsValidSectionName(const QString &ASection)
{
    const QString s = ASection.trimmed();
    return !s.isEmpty() && !hasLineBreak(s);
}

bool TxIniFileObject::IsValidKeyName(const QString &AName)
{
    // Such names could not be read back: "=" would split the line early, ";" would make it a
    // comment and "[" could make it a header.
    const QString s = AName.trimmed();
    return !s.isEmpty() && !hasLineBreak(s) && !s.contains(QLatin1Char('=')) && !s.startsWith(QLatin1Char('['))
        && !s.startsWith(QLatin1Char(';'));
}

bool TxIniFileObject::Save()
{
    const QFileInfo info(FFilePath);
    // A read-only file stays as it is, even for a user who could replace it.
    if (info.exists() && (!info.isFile() || !info.isWritable() || !info.permission(QFileDevice::WriteOwner)))
        return false;

    QByteArray data;
    if (FHasBom)
        data += Utf8Bom;
    for (const TLine &line : FLines) {
        data += line.Raw;
        data += FLineBreak;
    }
    if (!TxAtomicFile::WriteAll(FFilePath, data))
        return false;

    // A fresh QFileInfo, as the one above describes the file before the write. The new stamp keeps
    // ReloadWhenChangedOnDisk from taking this save for an outside change.
    const QFileInfo written(FFilePath);
    FExisted = true;
    FDiskModified = written.lastModified();
    FDiskSize = written.size();
    return true;
}

bool TxIniFileObject::WriteString(const QString &ASection, const QString &AName, const QString &AValue)
{
    if (!IsValidSectionName(ASection) || !IsValidKeyName(AName) || hasLineBreak(AValue))
        return false;
    if (!ReloadWhenChangedOnDisk())
        return false;
    const QString section = ASection.trimmed();
    const QString name = AName.trimmed();

    // Kept for a failed save: memory must not show a value that the disk does not hold.
    const std::vector<TLine> before = FLines;
    // Searched only after the reload, which may have rebuilt FLines and moved the indexes.
    const int i = FindKey(section, name);
    if (i >= 0) {
        // Value is stored trimmed, so it has to be compared with the trimmed text.
        if (FLines[i].Value == AValue.trimmed())
            return true; // already holds the value; keep the line as it is
        // The spelling already in the file stays: writing "name" over "Name=1" keeps "Name".
        FLines[i] = MakeKeyLine(FLines[i].Name, AValue);
    } else {
        const int header = FindSection(section);
        if (header < 0) {
            FLines.push_back(MakeSectionLine(section));
            FLines.push_back(MakeKeyLine(name, AValue));
        } else {
            FLines.insert(FLines.begin() + SectionInsertPos(header), MakeKeyLine(name, AValue));
        }
    }
    if (Save())
        return true;
    FLines = before;
    return false;
}

bool TxIniFileObject::WriteInteger(const QString &ASection, const QString &AName, qint32 AValue)
{
    return WriteString(ASection, AName, QString::number(AValue));
}

bool TxIniFileObject::WriteBool(const QString &ASection, const QString &AName, bool AValue)
{
    return WriteString(ASection, AName, AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TxIniFileObject::WriteFloat(const QString &ASection, const QString &AName, double AValue)
{
    // NaN and infinity are written as text too, but TryParseFloat refuses them, so ReadFloat then
    // gives its default.
    return WriteString(ASection, AName, FloatToText(AValue));
}

bool TxIniFileObject::DeleteKey(const QString &ASection, const QString &AName)
{
    if (!ReloadWhenChangedOnDisk())
        return false;
    // Collects every match, since deleting only the first would let a repeated key take its place
    // in reads.
    std::vector<int> doomed;
    ForEachKeyLine(ASection.trimmed(), [&](int i, const TLine &line) {
        if (sameName(line.Name, AName.trimmed()))
            doomed.push_back(i);
        return true;
    });
    if (doomed.empty())
        return true;
    const std::vector<TLine> before = FLines;
    // Erased from the back, so the smaller indexes still to come stay right.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        FLines.erase(FLines.begin() + *it);
    if (Save())
        return true;
    FLines = before;
    return false;
}

bool TxIniFileObject::EraseSection(const QString &ASection)
{
    if (!ReloadWhenChangedOnDisk())
        return false;
    if (FindSection(ASection) < 0)
        return true;
    const std::vector<TLine> before = FLines;
    // Searches again after each erase because the indexes have moved; the loop ends when no
    // section of that name is left.
    for (int header = FindSection(ASection); header >= 0; header = FindSection(ASection))
        FLines.erase(FLines.begin() + header, FLines.begin() + SectionEnd(header));
    if (Save())
        return true;
    FLines = before;
    return false;
}

bool TxIniFileObject::ReplaceSection(const QString &ASection, const QList<TNameValue> &AValues)
{
    if (!IsValidSectionName(ASection))
        return false;
    if (!ReloadWhenChangedOnDisk())
        return false;
    const QString section = ASection.trimmed();

    QList<TNameValue> values;
    for (const TNameValue &pair : AValues) {
        if (!IsValidKeyName(pair.first) || hasLineBreak(pair.second))
            continue;
        const QString name = pair.first.trimmed();
        // A repeated name keeps its first place and spelling but takes the last value: a=1, b=2,
        // A=3 gives a=3, b=2.
        auto same
            = std::find_if(values.begin(), values.end(), [&](const TNameValue &v) { return sameName(v.first, name); });
        if (same != values.end())
            same->second = pair.second;
        else
            values.append({ name, pair.second });
    }
    // Without a usable pair the header goes as well, instead of leaving an empty section.
    if (values.isEmpty())
        return EraseSection(section);

    std::vector<TLine> keyLines;
    for (const TNameValue &pair : values)
        keyLines.push_back(MakeKeyLine(pair.first, pair.second));

    const std::vector<TLine> before = FLines;
    // The first section of the name. The loop below erases only lines behind it, so this index
    // stays valid.
    const int header = FindSection(section);
    if (header < 0) {
        FLines.push_back(MakeSectionLine(section));
        FLines.insert(FLines.end(), keyLines.begin(), keyLines.end());
    } else {
        // Later sections of the same name go; the first one takes the new lines.
        for (int i = int(FLines.size()) - 1; i > header; --i)
            if (FLines[i].Kind == TLineKind::Section && sameName(FLines[i].Name, section))
                FLines.erase(FLines.begin() + i, FLines.begin() + SectionEnd(i));
        // Trailing blank lines are spared, and with them the gap before the next section; all else
        // under the header, comments included, gives way to the new lines.
        const int end = SectionInsertPos(header);
        FLines.erase(FLines.begin() + header + 1, FLines.begin() + end);
        FLines.insert(FLines.begin() + header + 1, keyLines.begin(), keyLines.end());
    }

    // When each line is byte for byte the same, nothing is written and the file keeps its time
    // stamp.
    bool unchanged = FLines.size() == before.size();
    for (size_t i = 0; unchanged && i < FLines.size(); ++i)
        unchanged = FLines[i].Raw == before[i].Raw;
    if (unchanged || Save())
        return true;
    FLines = before;
    return false;
}

// ---- number texts ----

bool TxIniFileObject::TryParseInteger(const QString &AText, qint32 *AValue)
{
    const QString s = AText.trimmed();
    bool ok = false;
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = s.mid(2);
        if (!isHexDigits(digits))
            return false;
        const qulonglong v = digits.toULongLong(&ok, 16);
        if (!ok || v > 0xFFFFFFFFull)
            return false;
        *AValue = qint32(quint32(v)); // as the full 32 bits, so 0xFFFFFFFF is -1
        return true;
    }
    // Parsed in 64 bits, so that a value just outside the range, such as 2147483648, is seen and
    // refused.
    const qlonglong v = s.toLongLong(&ok, 10);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    *AValue = qint32(v);
    return true;
}

bool TxIniFileObject::TryParseFloat(const QString &AText, double *AValue)
{
    QString s = AText.trimmed();
    bool ok = false;
    double v = s.toDouble(&ok);
    // Files written where the decimal separator is a comma.
    if (!ok && s.count(QLatin1Char(',')) == 1 && !s.contains(QLatin1Char('.')))
        v = s.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *AValue = v;
    return true;
}

QString TxIniFileObject::FloatToText(double AValue)
{
    // The shortest text that reads back as the same double: 0.1 gives "0.1", without further
    // digits.
    return QString::number(AValue, 'g', QLocale::FloatingPointShortest);
}
