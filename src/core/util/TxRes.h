#pragma once

#include <QByteArray>
#include <QString>

// Resources compiled into the program live under ":/RES/"; names are matched without case.
class TxRes
{
public:
    // The Qt resource path of a resource, or empty when there is none of that name.
    static QString FindResPath(const QString &AResName, const QString &AResType = QStringLiteral("RES"));
    // The resource's bytes; *AOk tells whether it was found.
    static QByteArray LoadBytes(
        const QString &AResName, const QString &AResType = QStringLiteral("RES"), bool *AOk = nullptr);
    // The resource as UTF-8 text without a leading byte-order mark.
    static QString LoadText(const QString &AResName, const QString &AResType = QStringLiteral("RES"));
    // Writes the resource to the file (creating missing folders, replacing the file). False on any failure.
    static bool SaveToFile(const QString &AResName, const QString &AResType, const QString &AOutFilePath);
};
