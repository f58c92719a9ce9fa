/*
 * Takes the offered version and the action for a given version out of ini-style update text.
 * Nothing is kept between calls: each one parses its text anew through TMemIniText. The action
 * lookup first cleans all rule lines, then returns at the first one that matches, so the order of
 * the rules decides.
 */
#include "core/update/TMyIniUtils.h"

#include "core/update/TMemIniText.h"
#include "core/update/TxMath.h"

#include <QStringList>

bool TMyIniUtils::GetServerVersion(const QString &AResponseText, QString &AVersionString, double &AVersionFloat)
{
    const TMemIniText ini(AResponseText);
    const QString section = QStringLiteral("Version");
    const QString text1 = ini.ReadString(section, QStringLiteral("Version1"), QString()).trimmed();
    const QString text2 = ini.ReadString(section, QStringLiteral("Version2"), QString()).trimmed();
    const double value1 = TxMath::StrToFloatDef(text1, 0);
    const double value2 = TxMath::StrToFloatDef(text2, 0);
    // Equal numbers are not enough: "1.2" and "1.20" are refused because the texts differ. Text
    // that falls back to 0 fails the test for a positive number. On refusal both output parameters
    // keep their old values.
    if (text1 != text2 || text1.isEmpty() || value1 != value2 || value1 <= 0 || value2 <= 0)
        return false;
    AVersionString = text1;
    AVersionFloat = value1;
    return true;
}

QString TMyIniUtils::GetRuleStringsText(const QString &AResponseText)
{
    return TMemIniText(AResponseText).SectionLines(QStringLiteral("Rules")).join(QLatin1Char('\n'));
}

QString TMyIniUtils::GetActionName(const QString &AResponseText, double ACurrentVersion)
{
    const QString text = GetRuleStringsText(AResponseText);
    if (text.isEmpty())
        return QString();

    QStringList rules;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // "?" stands where a byte-order mark or an unmapped character was saved.
        line = line.remove(QLatin1Char('?')).trimmed();
        if (line.startsWith(QLatin1Char('@')))
            line.remove(0, 1);
        // Taking off "@" can bring a blank to the front, hence the second trim: "? @ 1.5=ask" ends
        // as "1.5=ask".
        line = line.remove(QLatin1Char('?')).trimmed();
        if (!line.isEmpty())
            rules.append(line);
    }

    for (const QString &rule : rules) {
        const qsizetype eq = rule.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = rule.left(eq).trimmed();
        const QString action = rule.mid(eq + 1).trimmed();
        if (key.isEmpty() || action.isEmpty())
            continue;
        const double version = TxMath::StrToFloatDef(key, 0);
        // A key that yields a number above 0 must equal the version exactly; any other key is
        // tested as a range. A rule for a single version therefore has to stand before a range
        // that covers it.
        const bool matches = version > 0 ? ACurrentVersion == version : TxMath::IsInRangeString(key, ACurrentVersion);
        if (matches)
            return action;
    }
    return QString();
}
