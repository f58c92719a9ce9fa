/*
 * Defines the three global list pointers, null until other code assigns them.
 */
#include "core/groups/TGroupCategoryConfigList.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"

TGroupList *GroupList = nullptr;
TGroupCategoryConfigList *GroupCategoryConfigList = nullptr;
TGroupNoticeList *GroupNoticeList = nullptr;
