#pragma once

// Filled in with the groups; for now the global object exists with nothing in it.
class TGroupCategoryConfigList
{
};

extern TGroupCategoryConfigList *GroupCategoryConfigList;
