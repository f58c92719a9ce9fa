/*
 * Finds a group's name by its key, in the shared GroupList if its header is present at build time,
 * otherwise in a map that Reload fills from the group table.
 */
#include "giftbook/TFriendGroupNames.h"

#if __has_include("groups/TGroup.h")
#include "groups/TGroupList.h"

// Nothing to load here, since GroupName asks GroupList at each call.
void TFriendGroupNames::Reload()
{
}

QString TFriendGroupNames::GroupName(int AGroupID)
{
    return GroupList ? GroupList->GetGroupName_ByGroupID(AGroupID) : QString();
}

#else
// Until the global group list holds the groups: the names read from the group table.
#include "db/TAnyDB_Firedac_Firebird.h"

#include <QHash>
#include <QStringList>

namespace {
QHash<int, QString> &names()
{
    static QHash<int, QString> map;
    return map;
}
} // namespace

void TFriendGroupNames::Reload()
{
    names().clear();
    if (!AnyDB)
        return;
    for (const QString &line : AnyDB->DoSelect_ValueList(QStringLiteral("select GroupID, GroupName from t_006_Group"))) {
        // Splits at the first equals sign, so "5=A=B" gives key 5 and name "A=B".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            names().insert(line.left(eq).toInt(), line.mid(eq + 1));
    }
}

QString TFriendGroupNames::GroupName(int AGroupID)
{
    return names().value(AGroupID);
}
#endif
