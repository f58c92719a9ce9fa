/*
 * Defines the global group pointers, all null until something assigns them.
 */
#include "groups/TGroupCategoryConfigList.h"
#include "groups/TGroupList.h"
#include "groups/TGroupNoticeList.h"

TGroupList *GroupList = nullptr;
TGroupCategoryConfigList *GroupCategoryConfigList = nullptr;
TGroupNoticeList *GroupNoticeList = nullptr;
