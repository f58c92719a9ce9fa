#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The in-memory ini text of the mini-app configuration. Lines are trimmed, blank and ";" lines
// dropped, lines before the first section dropped; "key = value" keeps the first "=" only,
// with the spaces around it removed. Sections and keys match without regard to case, and
// repeated keys stay in their order.
class TMiniAppIni
{
public:
    void LoadFromText(const QString &AText);

    QStringList SectionNames() const;
    bool HasSection(const QString &ASection) const;
    // The stored lines of a section ("key=value" or a line without "=").
    QStringList SectionLines(const QString &ASection) const;
    // The value of the first line with that key; *AFound tells whether one exists.
    QString ReadValue(const QString &ASection, const QString &AKey, bool *AFound = nullptr) const;

private:
    struct Section
    {
        QString name;
        QStringList lines;
    };
    const Section *find(const QString &ASection) const;
    QVector<Section> FSections;
};
