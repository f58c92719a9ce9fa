/*
 * Finds resources compiled into the program and hands them out as bytes, as text or as a file on
 * disk. LoadText and SaveToFile both go through LoadBytes, which has FindResPath turn the name and
 * type into a Qt resource path.
 */
#include "core/util/TxRes.h"

#include "core/util/TxAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TxRes::FindResPath(const QString &AResName, const QString &AResType)
{
    const QString dir = QStringLiteral(":/") + AResType.toUpper();
    const QString exact = dir + QLatin1Char('/') + AResName;
    // A name in the exact case is answered without listing the folder; only the others need the
    // scan below.
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList names = QDir(dir).entryList(QDir::Files);
    for (const QString &name : names) {
        if (name.compare(AResName, Qt::CaseInsensitive) == 0)
            return dir + QLatin1Char('/') + name;
    }
    return QString();
}

QByteArray TxRes::LoadBytes(const QString &AResName, const QString &AResType, bool *AOk)
{
    if (AOk)
        *AOk = false;
    const QString path = FindResPath(AResName, AResType);
    if (path.isEmpty())
        return QByteArray();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // Set as soon as the file is open, so an empty resource counts as found although its bytes
    // look like those of a missing one.
    if (AOk)
        *AOk = true;
    return f.readAll();
}

QString TxRes::LoadText(const QString &AResName, const QString &AResType)
{
    QByteArray bytes = LoadBytes(AResName, AResType);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

bool TxRes::SaveToFile(const QString &AResName, const QString &AResType, const QString &AOutFilePath)
{
    bool ok = false;
    const QByteArray bytes = LoadBytes(AResName, AResType, &ok);
    if (!ok)
        return false;
    if (!QDir().mkpath(QFileInfo(AOutFilePath).absolutePath()))
        return false;
    // Written whole under a temporary name, so a full disk never leaves half a file behind.
    return TxAtomicFile::WriteAll(AOutFilePath, bytes);
}
