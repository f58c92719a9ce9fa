/*
 * Keeps listener pointers and passes each group event to them through one template, NotifyAll. The
 * pointers are not owned, so a listener has to be removed before it is destroyed.
 */
#include "core/groups/TGroupNoticeList.h"

#include "core/groups/IGroupNotice.h"

void TGroupNoticeList::Add(IGroupNotice *ANotice)
{
    if (ANotice && !FItems.contains(ANotice))
        FItems.append(ANotice);
}

bool TGroupNoticeList::TryRemoveItem(IGroupNotice *ANotice)
{
    return FItems.removeAll(ANotice) > 0;
}

template <class Call> void TGroupNoticeList::NotifyAll(Call ACall)
{
    // A listener may leave (or another may be destroyed) while the notice goes round.
    const QList<IGroupNotice *> items = FItems;
    // Walks the copy but checks the live list: a listener added during the round waits for the
    // next notice.
    for (IGroupNotice *n : items)
        if (FItems.contains(n))
            ACall(n);
}

void TGroupNoticeList::Notify_AddGroup(int AGroupID)
{
    NotifyAll([AGroupID](IGroupNotice *n) { n->DoNotice_AddGroup(AGroupID); });
}

void TGroupNoticeList::Notify_DeleteGroup(int AGroupID)
{
    NotifyAll([AGroupID](IGroupNotice *n) { n->DoNotice_DeleteGroup(AGroupID); });
}

void TGroupNoticeList::Notify_RefreshAllGroups()
{
    NotifyAll([](IGroupNotice *n) { n->DoNotice_RefreshAllGroups(); });
}
