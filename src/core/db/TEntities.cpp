// The column lists of the entity classes of the database layer, in table order.
#include "core/db/TEntity_006_RedPacketFriend.h"
#include "core/db/TEntity_006_RedPacketInOut.h"
#include "core/db/TEntity_Group.h"
#include "core/db/TEntity_LargeText.h"
#include "core/db/TEntity_Sys.h"

// Each definition expands to a StaticClassInfo whose local static is built on first use, after the
// parent's description. KOR_MEMBER turns the field's name into the column's name, so renaming a
// field also changes the column it stands for. The order listed here becomes the order of
// Members(), behind the inherited members.
KOR_ENTITY_DEFINE(TEntity_Group, TMyEntityInfo, KOR_MEMBER(GroupID), KOR_MEMBER(GroupName), KOR_MEMBER(CategoryID),
    KOR_MEMBER(ParentGroupID))

KOR_ENTITY_DEFINE(TEntity_Sys, TMyEntityInfo, KOR_MEMBER(ID), KOR_MEMBER(Sum1_InputValuesText),
    KOR_MEMBER(Sum2_InputValuesText), KOR_MEMBER(Sum3_InputValuesText))

KOR_ENTITY_DEFINE(TEntity_006_RedPacketFriend, TMyEntityInfo, KOR_MEMBER(FriendID), KOR_MEMBER(GroupID),
    KOR_MEMBER(FriendName), KOR_MEMBER(FriendAddress), KOR_MEMBER(FriendPhoneNumbers), KOR_MEMBER(Remark))

KOR_ENTITY_DEFINE(TEntity_006_RedPacketInOut, TMyEntityInfo, KOR_MEMBER(InOutID), KOR_MEMBER(FriendID),
    KOR_MEMBER(IsIn), KOR_MEMBER(Reason), KOR_MEMBER(Money), KOR_MEMBER(BusinessDateTime), KOR_MEMBER(Remark))

KOR_ENTITY_DEFINE(TEntity_LargeText, TMyEntityInfo, KOR_MEMBER(LargeID), KOR_MEMBER(LargeName), KOR_MEMBER(LargeText))
