/*
 * Refills the box with its signals blocked, then selects the first item with signals on.
 */
#include "giftbook/TRedPacketFriendComboBox.h"

#include "core/giftbook/T006RedPacketFriend.h"
#include "core/giftbook/T006RedPacketFriendList.h"

#include <QComboBox>
#include <QSignalBlocker>

void TRedPacketFriendComboBox::FillCbo(QComboBox *cbo)
{
    if (!cbo)
        return;
    {
        const QSignalBlocker blocker(cbo);
        cbo->clear();
        for (int i = 0; i < RedPacketFriendList->Count(); ++i) {
            const T006RedPacketFriend *item = RedPacketFriendList->Items(i);
            cbo->addItem(item->FriendName, item->FriendID);
        }
        // Without this, the first added item would already be current and selecting index 0 below
        // would signal nothing.
        cbo->setCurrentIndex(-1);
    }
    if (cbo->count() > 0)
        cbo->setCurrentIndex(0);
}
