#pragma once

#include "TestDatabase.h"

// The empty database of the program with one table of test rows:
//   t_006_ViewTest (ItemID key, ItemName varchar(10) unique, Amount, InDate, FriendID,
//                   Reason varchar(20), Remark varchar(30), IsDone)
class ViewsTestDatabase : public TestDatabase
{
public:
    ViewsTestDatabase();
};
