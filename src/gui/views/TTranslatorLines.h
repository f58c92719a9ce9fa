#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

// One configuration line of a field: "[/]FieldName,Caption,Width,Align[,DisplayFormat]"
// (width and alignment in either order; a leading "/" keeps the field hidden).
struct TLineParts
{
    bool IsVisible = true;
    QString FieldName;
    QString DisplayLabel;
    Qt::Alignment Alignment = Qt::AlignLeft;
    int Width = 0; // characters
    QString DisplayFormat;
};

// Reading the configuration lines of a dataset translator.
class TTranslatorLines
{
public:
    // The lines before the first section header ("[..."), comments cut, empty ones skipped.
    static QStringList DefaultSection(const QStringList &ALines);
    // The lines after the first line beginning with "[" + ASectionName + "]" up to the next
    // header, comments cut, empty ones skipped.
    static QStringList Section(const QStringList &ALines, const QString &ASectionName);
    // Everything from the first "//", then from the first ";", cut off; the rest trimmed.
    static QString StripComment(const QString &ALine);
    // False for a line of fewer than four parts.
    static bool ParseLine(const QString &ALine, TLineParts &AParts);
    // "0"/"left", "1"/"center", "2"/"right" (any case); anything else is left.
    static Qt::Alignment AlignmentOf(const QString &AWord);
};
