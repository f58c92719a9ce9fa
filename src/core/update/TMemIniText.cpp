/*
 * Breaks the text into sections of tidied lines once, in the constructor, and answers every later
 * question from that list. Sections and lines keep the order of the text, and lookups scan from
 * the front, so the first match wins.
 */
#include "core/update/TMemIniText.h"

TMemIniText::TMemIniText(const QString &AText)
{
    QString text = AText;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    TSection *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            qsizetype at = IndexOf(name);
            if (at < 0) {
                FSections.append(TSection { name, {} });
                at = FSections.size() - 1;
            }
            // Appending to the list may move its elements, so the pointer is taken anew from the
            // index at each header and not kept across an append.
            current = &FSections[at];
            continue;
        }
        // Lines above the first header belong to no section and are dropped.
        if (!current)
            continue;
        // Only the first "=" divides the line: "a = b = c" is stored as "a=b = c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            current->Lines.append(line);
        else
            current->Lines.append(line.left(eq).trimmed() + QLatin1Char('=') + line.mid(eq + 1).trimmed());
    }
}

qsizetype TMemIniText::IndexOf(const QString &ASection) const
{
    for (qsizetype i = 0; i < FSections.size(); ++i) {
        if (FSections.at(i).Name.compare(ASection, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList TMemIniText::SectionNames() const
{
    QStringList names;
    for (const TSection &s : FSections)
        names.append(s.Name);
    return names;
}

QStringList TMemIniText::SectionLines(const QString &ASection) const
{
    const qsizetype at = IndexOf(ASection);
    return at < 0 ? QStringList() : FSections.at(at).Lines;
}

QString TMemIniText::ReadString(const QString &ASection, const QString &AKey, const QString &ADefault) const
{
    const qsizetype at = IndexOf(ASection);
    if (at < 0)
        return ADefault;
    for (const QString &line : FSections.at(at).Lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The stored key was trimmed by the constructor, but AKey is compared as given, so blanks
        // around it prevent a match. A key with nothing after "=" returns an empty string, not
        // ADefault.
        if (eq >= 0 && line.left(eq).compare(AKey, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return ADefault;
}
