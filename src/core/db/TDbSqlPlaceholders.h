#pragma once

#include <QString>
#include <QStringList>

// Turns ":Name" placeholders into positional "?" marks, outside quoted texts and comments.
// Names keep their spelling; a name used twice appears twice in Names.
struct TDbSqlPlaceholders
{
    QString PositionalSql;
    QStringList Names;

    static TDbSqlPlaceholders Parse(const QString &ASql);
};
