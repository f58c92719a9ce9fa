#pragma once

#include "gui/views/TBaseDlgOKCancel_ForAddModify.h"

class QLabel;
class TDBEdit;
class TDBMemo;
class TFrameGroupComboBox;

// Adds or modifies one friend: name, group, address, phone numbers and remark.
class TDlgRedPacketFriend : public TBaseDlgOKCancel_ForAddModify
{
    Q_OBJECT
public:
    explicit TDlgRedPacketFriend(QWidget *AOwner = nullptr);

    // AGroupID above 0 is proposed; otherwise the group last saved by an add in this run.
    bool Init_ForAdd(int AGroupID);
    bool Init_ForModify(int AFriendID);

    // The group of the last add saved in this run (0: none yet).
    static int LastSavedGroupID;

    int CurrentGroupID() const;
    void SetCurrentGroupID(int AGroupID);

    TDBEdit *EditFriendName = nullptr;
    TDBEdit *DBEdit1 = nullptr;
    TDBEdit *DBEdit2 = nullptr;
    TDBMemo *DBMemo1 = nullptr;
    QLabel *lblGroup = nullptr;

protected:
    void FormActivate() override;
    bool Save_ForAdd() override;
    bool Save_ForModify() override;

    TFrameGroupComboBox *frmGroup = nullptr;

private:
    void FormCreate();
    void EditRow();
};

class TDlgRedPacketFriend_UI
{
public:
    // The new FriendID, 0 when cancelled. The global friend list is reloaded after an OK.
    static int Show_ForAdd(QWidget *AOwner, int AGroupID);
    static bool Show_ForModify(QWidget *AOwner, int AFriendID);
};
