/*
 * Brings the rest of the program up to date after the recycle bin has changed stored rows. The
 * tables named in the result are marked as changed first, then the cached friends and groups are
 * read again, then the group listeners are told, and the visible grids reload last, when the
 * caches are already fresh.
 */
#include "gui/recycle/TRecycleRefresh.h"

#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "core/recycle/TRecycleBin.h"
#include "gui/grid/TBaseFrameDataGrid.h"
#include "gui/views/TTableChangeCounter.h"

#include <QApplication>

void TRecycleRefresh::AfterChange(const TRecycleResult &AResult)
{
    const QStringList &AStoredTables = AResult.Tables;
    // A result that names no table changes nothing on screen.
    if (AStoredTables.isEmpty())
        return;
    for (const QString &table : AStoredTables)
        TTableChangeCounter::MarkChanged(table);
    if (AStoredTables.contains(QStringLiteral("T_006_REDPACKET_FRIEND")) && RedPacketFriendList)
        RedPacketFriendList->LoadRecords_All();
    if (AStoredTables.contains(QStringLiteral("T_006_GROUP")) && GroupList) {
        // Read before the notices go out, so a listener that looks up a group in this list meets
        // the new state.
        GroupList->LoadRecords_All();
        // The trees add the nodes of groups that came back and drop those taken out.
        for (const TRecycleKey &k : AResult.Restored)
            if (k.TableName == QLatin1String("T_006_GROUP") && GroupNoticeList)
                GroupNoticeList->Notify_AddGroup(k.Key);
        for (const TRecycleKey &k : AResult.Removed)
            if (k.TableName == QLatin1String("T_006_GROUP") && GroupNoticeList)
                GroupNoticeList->Notify_DeleteGroup(k.Key);
    }
    // Grids are found among all widgets of the application, so a grid needs no registration here;
    // the cast gives null for other widgets.
    for (QWidget *w : QApplication::allWidgets()) {
        auto *grid = qobject_cast<TBaseFrameDataGrid *>(w);
        if (grid && grid->isVisible() && grid->IsChangedElsewhere())
            grid->RefreshAllRecords_HoldOld();
    }
}
