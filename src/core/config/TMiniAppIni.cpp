/*
 * Parses ini text into sections of normalised lines and answers lookups from them by linear
 * search. LoadFromText does all the trimming, so the readers can compare keys and cut values at
 * the first "=" without cleaning up again.
 */
#include "core/config/TMiniAppIni.h"

#include <QRegularExpression>

void TMiniAppIni::LoadFromText(const QString &AText)
{
    FSections.clear();
    QString text = AText;
    // A byte order mark left in place would keep a first line such as "[Default]" from being seen
    // as a section header.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList rawLines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    Section *current = nullptr;
    for (const QString &raw : rawLines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            FSections.append(Section { line.mid(1, line.size() - 2).trimmed(), {} });
            // Appending may move the sections in memory, so the pointer is taken anew after each
            // append.
            current = &FSections.last();
            continue;
        }
        if (!current)
            continue;
        // Only the first "=" splits the line: "a = b = c" is stored as "a=b = c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            current->lines.append(line);
        else
            current->lines.append(line.left(eq).trimmed() + QLatin1Char('=') + line.mid(eq + 1).trimmed());
    }
}

// Gives the first section of that name only; SectionLines does its own loop to join repeated ones.
const TMiniAppIni::Section *TMiniAppIni::find(const QString &ASection) const
{
    for (const Section &s : FSections) {
        if (s.name.compare(ASection, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

QStringList TMiniAppIni::SectionNames() const
{
    QStringList names;
    for (const Section &s : FSections)
        names.append(s.name);
    return names;
}

bool TMiniAppIni::HasSection(const QString &ASection) const
{
    return find(ASection) != nullptr;
}

QStringList TMiniAppIni::SectionLines(const QString &ASection) const
{
    QStringList lines;
    // Two sections of one name read as one, in file order.
    for (const Section &s : FSections) {
        if (s.name.compare(ASection, Qt::CaseInsensitive) == 0)
            lines += s.lines;
    }
    return lines;
}

// Searches the joined lines of all sections with that name, so the earliest match wins. "Key="
// returns an empty string with *AFound true, which only the flag tells apart from a missing key.
QString TMiniAppIni::ReadValue(const QString &ASection, const QString &AKey, bool *AFound) const
{
    const QStringList lines = SectionLines(ASection);
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq).compare(AKey, Qt::CaseInsensitive) == 0) {
            if (AFound)
                *AFound = true;
            return line.mid(eq + 1);
        }
    }
    if (AFound)
        *AFound = false;
    return QString();
}
