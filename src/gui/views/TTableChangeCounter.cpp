/*
 * Keeps one write count per lower-cased table name in a map shared by the whole process.
 */
#include "gui/views/TTableChangeCounter.h"

#include <QHash>

namespace {
QHash<QString, quint64> &counts()
{
    static QHash<QString, quint64> map;
    return map;
}
} // namespace

void TTableChangeCounter::MarkChanged(const QString &ATableName)
{
    if (!ATableName.isEmpty())
        ++counts()[ATableName.toLower()];
}

quint64 TTableChangeCounter::Count(const QString &ATableName)
{
    // A table not yet marked gives 0 and gains no entry.
    return counts().value(ATableName.toLower());
}
