#pragma once

#include <QList>

class IGroupNotice;

// The registered group listeners (not owned), told in registration order.
class TGroupNoticeList
{
public:
    int Count() const { return int(FItems.size()); }
    bool Contains(IGroupNotice *ANotice) const { return FItems.contains(ANotice); }
    // Registers once; a second registration of the same listener is ignored.
    void Add(IGroupNotice *ANotice);
    bool TryRemoveItem(IGroupNotice *ANotice);

    void Notify_AddGroup(int AGroupID);
    void Notify_DeleteGroup(int AGroupID);
    void Notify_RefreshAllGroups();

private:
    template <class Call> void NotifyAll(Call ACall);

    QList<IGroupNotice *> FItems;
};

extern TGroupNoticeList *GroupNoticeList;
