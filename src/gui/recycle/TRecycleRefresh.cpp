#include "gui/recycle/TRecycleRefresh.h"

#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "gui/grid/TBaseFrameDataGrid.h"
#include "gui/views/TTableChangeCounter.h"

#include <QApplication>

void TRecycleRefresh::AfterChange(const QStringList &AStoredTables)
{
    if (AStoredTables.isEmpty())
        return;
    for (const QString &table : AStoredTables)
        TTableChangeCounter::MarkChanged(table);
    if (AStoredTables.contains(QStringLiteral("T_006_REDPACKET_FRIEND")) && RedPacketFriendList)
        RedPacketFriendList->LoadRecords_All();
    if (AStoredTables.contains(QStringLiteral("T_006_GROUP")) && GroupList) {
        GroupList->LoadRecords_All();
        if (GroupNoticeList)
            GroupNoticeList->Notify_RefreshAllGroups();
    }
    for (QWidget *w : QApplication::allWidgets()) {
        auto *grid = qobject_cast<TBaseFrameDataGrid *>(w);
        if (grid && grid->isVisible() && grid->IsChangedElsewhere())
            grid->RefreshAllRecords_HoldOld();
    }
}
