#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An ini text read in memory: lines trimmed, empty and ";" lines skipped, "[name]" opens a
// section, other lines are "name=value" with the blanks around the first "=" removed.
// Section and key names match without regard to case; a repeated section continues the first.
class TMemIniText
{
public:
    explicit TMemIniText(const QString &AText);

    QStringList SectionNames() const;
    // The lines of the section in file order ("name=value", or the bare line without "=").
    QStringList SectionLines(const QString &ASection) const;
    QString ReadString(const QString &ASection, const QString &AKey, const QString &ADefault) const;

private:
    struct TSection
    {
        QString Name;
        QStringList Lines;
    };
    qsizetype IndexOf(const QString &ASection) const;
    QList<TSection> FSections;
};
