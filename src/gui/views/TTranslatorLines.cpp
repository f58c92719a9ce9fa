/*
 * Cuts configuration text into sections and splits field lines into their parts. Lines from
 * DefaultSection and Section come trimmed and without comments, ready for ParseLine, which strips
 * no comments itself.
 */
#include "gui/views/TTranslatorLines.h"

namespace {
bool isHeader(const QString &ALine)
{
    return ALine.startsWith(QLatin1Char('['));
}

bool digitsOnly(const QString &AText)
{
    for (QChar c : AText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true; // an empty part counts as digits
}

// The lines from AFirst up to the next section header, without comments and blank lines.
QStringList sectionLines(const QStringList &ALines, qsizetype AFirst)
{
    QStringList lines;
    for (qsizetype i = AFirst; i < ALines.size(); ++i) {
        const QString trimmed = ALines.at(i).trimmed();
        if (isHeader(trimmed))
            break;
        const QString line = TTranslatorLines::StripComment(trimmed);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Text that is not a number, or one too large for int, gives 0.
int widthOf(const QString &AText)
{
    bool ok = false;
    const int width = AText.trimmed().toInt(&ok);
    return ok ? width : 0;
}
} // namespace

// Whichever mark comes first ends the line, so no part can hold a semicolon: "A,B,8,0,0.0;x"
// becomes "A,B,8,0,0.0".
QString TTranslatorLines::StripComment(const QString &ALine)
{
    QString line = ALine;
    qsizetype at = line.indexOf(QLatin1String("//"));
    if (at >= 0)
        line.truncate(at);
    at = line.indexOf(QLatin1Char(';'));
    if (at >= 0)
        line.truncate(at);
    return line.trimmed();
}

QStringList TTranslatorLines::DefaultSection(const QStringList &ALines)
{
    return sectionLines(ALines, 0);
}

QStringList TTranslatorLines::Section(const QStringList &ALines, const QString &ASectionName)
{
    const QString header = QStringLiteral("[%1]").arg(ASectionName);
    // The first match wins, and text after the closing bracket is ignored. An unknown section
    // gives an empty list.
    for (qsizetype i = 0; i < ALines.size(); ++i)
        if (ALines.at(i).trimmed().startsWith(header, Qt::CaseInsensitive))
            return sectionLines(ALines, i + 1);
    return QStringList();
}

Qt::Alignment TTranslatorLines::AlignmentOf(const QString &AWord)
{
    const QString word = AWord.trimmed().toLower();
    if (word == QLatin1String("1") || word == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (word == QLatin1String("2") || word == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

bool TTranslatorLines::ParseLine(const QString &ALine, TLineParts &AParts)
{
    // Clears what an earlier line left behind, even when this one is then refused.
    AParts = TLineParts();
    QString line = ALine;
    if (line.startsWith(QLatin1Char('/'))) {
        AParts.IsVisible = false;
        line.remove(0, 1);
    }
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() < 4)
        return false;
    AParts.FieldName = parts.at(0).trimmed();
    AParts.DisplayLabel = parts.at(1).trimmed();
    const QString third = parts.at(2).trimmed();
    // Digits in third place are the width, so "F,Cap,80,2" means 80 and right, while
    // "F,Cap,right,80" takes the other branch to the same result. An empty third part gives width
    // 0.
    if (digitsOnly(third)) {
        AParts.Width = widthOf(third);
        AParts.Alignment = AlignmentOf(parts.at(3));
    } else {
        AParts.Alignment = AlignmentOf(third);
        AParts.Width = widthOf(parts.at(3));
    }
    // With six or more parts the format stays empty.
    if (parts.size() == 5)
        AParts.DisplayFormat = parts.at(4).trimmed();
    return true;
}
