/*
 * Holds the fixed knowledge of how the book's tables depend on each other, which the restore
 * checks and the write order rely on. Table names are compared exactly, so callers must pass them
 * in stored form, trimmed and in upper case.
 */
#include "core/recycle/TRecycleLinks.h"

const QList<TRecycleLink> &TRecycleLinks::All()
{
    static const QList<TRecycleLink> links {
        { QStringLiteral("T_006_REDPACKET_INOUT"), QStringLiteral("FRIENDID"), QStringLiteral("T_006_REDPACKET_FRIEND"),
            true },
        { QStringLiteral("T_006_GROUP"), QStringLiteral("PARENTGROUPID"), QStringLiteral("T_006_GROUP"), true },
        // A friend outlives the delete of its group (it is listed under "all" then).
        { QStringLiteral("T_006_REDPACKET_FRIEND"), QStringLiteral("GROUPID"), QStringLiteral("T_006_GROUP"), false },
    };
    return links;
}

QString TRecycleLinks::TableCaption(const QString &AStoredTable)
{
    if (AStoredTable == QLatin1String("T_006_REDPACKET_FRIEND"))
        return QStringLiteral("亲友");
    if (AStoredTable == QLatin1String("T_006_REDPACKET_INOUT"))
        return QStringLiteral("红包记录");
    if (AStoredTable == QLatin1String("T_006_GROUP"))
        return QStringLiteral("分组");
    return QStringLiteral("记录");
}

// Groups 0, friends 1, records 2: a record needs its friend, and a friend may name a group. Other
// tables share rank 1.
int TRecycleLinks::Rank(const QString &AStoredTable)
{
    if (AStoredTable == QLatin1String("T_006_GROUP"))
        return 0;
    if (AStoredTable == QLatin1String("T_006_REDPACKET_INOUT"))
        return 2;
    return 1;
}
