#pragma once

// A listener told about groups that were added, deleted or renamed anywhere in the program.
class IGroupNotice
{
public:
    virtual ~IGroupNotice() = default;
    virtual void DoNotice_AddGroup(int AGroupID) = 0;
    virtual void DoNotice_DeleteGroup(int AGroupID) = 0;
    virtual void DoNotice_RefreshAllGroups() = 0;
};
