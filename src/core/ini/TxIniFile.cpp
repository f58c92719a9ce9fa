/*
 * Wraps TxIniFileObject in static calls, each building a temporary object that loads the file,
 * does one operation and is then destroyed. Nothing is kept between calls, so reading ten keys
 * this way loads the file ten times.
 */
#include "core/ini/TxIniFile.h"

#include "core/ini/TxIniFileObject.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

bool TxIniFile::EraseNameValue(const QString &AIniFilePath, const QString &ASectionName, const QString &AName)
{
    return TxIniFileObject(AIniFilePath).DeleteKey(ASectionName, AName);
}

bool TxIniFile::EraseSection(const QString &AIniFilePath, const QString &ASectionName)
{
    return TxIniFileObject(AIniFilePath).EraseSection(ASectionName);
}

qint32 TxIniFile::ReadInteger(const QString &AIniFilePath, const QString &ASection, const QString &AName)
{
    return TxIniFileObject(AIniFilePath).ReadInteger(ASection, AName, 0);
}

QString TxIniFile::ReadString(const QString &AIniFilePath, const QString &ASection, const QString &AName)
{
    return TxIniFileObject(AIniFilePath).ReadString(ASection, AName);
}

QString TxIniFile::ReadOneSectionStringsText(const QString &AIniFilePath, const QString &ASectionName)
{
    QStringList lines;
    // ReadSectionValues returns its list by value, so the loop does not depend on the temporary
    // file object living on.
    for (const auto &[name, value] : TxIniFileObject(AIniFilePath).ReadSectionValues(ASectionName))
        lines.append(name + QLatin1Char('=') + value);
    return lines.join(QLatin1Char('\n'));
}

bool TxIniFile::WriteInteger(const QString &AIniFilePath, const QString &ASection, qint32 AValue, const QString &AName)
{
    // Value and name change places: the write wrappers take the value first, the object takes the
    // name first.
    return TxIniFileObject(AIniFilePath).WriteInteger(ASection, AName, AValue);
}

bool TxIniFile::WriteString(
    const QString &AIniFilePath, const QString &ASection, const QString &AValue, const QString &AName)
{
    return TxIniFileObject(AIniFilePath).WriteString(ASection, AName, AValue);
}

bool TxIniFile::WriteOneSectionStringsText(
    const QString &AIniFilePath, const QString &ASectionName, const QString &AStringsText)
{
    if (!QFileInfo(AIniFilePath).isFile())
        return false;
    QList<TxIniFileObject::TNameValue> values;
    for (QString line : AStringsText.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Splits at the first "=", so "a=b=c" gives the key "a" and the value "b=c"; a line
        // without "=" is dropped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed();
        if (!name.isEmpty())
            values.append({ name, line.mid(eq + 1).trimmed() });
    }
    // When no usable pair is left, ReplaceSection removes the whole section.
    return TxIniFileObject(AIniFilePath).ReplaceSection(ASectionName, values);
}

bool TxIniFile::TryForceDirectories_ByIniFilePath(const QString &AIniFilePath)
{
    // absolutePath is the folder part, so the file itself is not created; mkpath also succeeds
    // when the folder already exists.
    return QDir().mkpath(QFileInfo(AIniFilePath).absolutePath());
}
