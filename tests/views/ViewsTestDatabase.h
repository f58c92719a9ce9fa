#pragma once

#include "TestProgramFolder.h"

#include <QString>

// A real, empty database file in a temporary program folder, opened through the global
// AnyDB and DmDB objects, with one table of test rows:
//   t_006_ViewTest (ItemID key, ItemName varchar(10) unique, Amount, InDate, FriendID,
//                   Reason varchar(20), Remark varchar(30), IsDone)
class ViewsTestDatabase
{
public:
    ViewsTestDatabase();
    ~ViewsTestDatabase();

    bool IsOpen() const;
    // Runs one statement directly; false (with a warning) when it fails.
    bool Exec(const QString &ASQL);
    QVariant Scalar(const QString &ASQL);

private:
    TestProgramFolder FFolder;
};
