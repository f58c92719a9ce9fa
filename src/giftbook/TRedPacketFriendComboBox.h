#pragma once

class QComboBox;

// Fills a friend picker from the global friend list.
class TRedPacketFriendComboBox
{
public:
    // One item per friend, in list order, the name as text and FriendID as key (item data);
    // the first item is selected when there is one.
    static void FillCbo(QComboBox *cbo);
};
