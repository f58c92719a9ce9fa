#pragma once

#include "gui/views/TBaseDlgOKCancel_ForAddModify.h"

#include <QDate>
#include <QDateTime>

class QLabel;
class QToolButton;
class TDBComboBox;
class TDBDateTimePicker;
class TDBIDComboBox;
class TDBMemo;
class TRedPacketFriendHistoryLabel;

// Adds or modifies one gift-money record, received or given. Tuned for entering many gifts
// in a row: the reason and the day saved last in this run are proposed again, the reasons
// already used in the direction and common amounts are offered, and a friend can be made
// or corrected without leaving the dialog.
class TDlgRedPacketInOut : public TBaseDlgOKCancel_ForAddModify
{
    Q_OBJECT
public:
    explicit TDlgRedPacketInOut(QWidget *AOwner = nullptr);

    bool Init_ForAdd(int AFriendID, const QString &AReason, bool AIsIn);
    bool Init_ForModify(int AInOutID);

    // Kept for the run of the program, shared by both directions and every dialog.
    static QString LastReason;
    static QDate LastDay;

    TDBIDComboBox *cboFriendName = nullptr;
    QToolButton *btnNewFriend = nullptr;
    QToolButton *btnModifyFriend = nullptr;
    // The friend's history in one line, following the friend chosen.
    TRedPacketFriendHistoryLabel *lblFriendHistory = nullptr;
    TDBComboBox *cboReason = nullptr;
    QLabel *lblMoney = nullptr;
    TDBComboBox *cboMoney = nullptr;
    QLabel *lblOccurrenceDateTime = nullptr;
    TDBDateTimePicker *DBDateTimePicker1 = nullptr;
    QToolButton *btnToday1 = nullptr;
    QToolButton *btnToday2 = nullptr;
    QToolButton *btnToday3 = nullptr;
    TDBMemo *DBMemo1 = nullptr;

protected:
    void btnOKClick() override;
    void FormActivate() override;
    bool Save_ForAdd() override;
    bool Save_ForModify() override;

private:
    void FormCreate();
    void SetDirection(bool AIsIn);
    void RefillFriends();
    // The buttons beside the friend and the history line under it follow the friend chosen.
    void UpdateFriendButtons();
    // The friend the record is saved for: the one picked, in modify mode else the stored one.
    int FriendToStore() const;
    // False (with "请选择亲友") when the record would be saved without a friend.
    bool CheckFriend();
    // The money text as the field will take it (full-width digits read as digits); false,
    // with a box saying what is wrong, when it is empty, no whole number, not above 0 or
    // does not fit the column.
    bool CheckMoneyText();
    // A box saying what the user still has to give or put right; the control gets the focus.
    void ShowInputWarning(QWidget *AControl, const QString &AText);
    // False (with the error box) when the day lies outside the days the lists show.
    bool CheckDay();
    void ShowValueProblem(const QLabel *ALabel, const QString &AValue, const QString &AProblem);
    void RememberRunValues();
    void EditRow();
    void CutDayAndTakeFriend();
    void SetDayBack(int ADays);
    void btnNewFriendClick();
    void btnModifyFriendClick();

    // Modify mode: the stored friend, kept when the list no longer has that friend.
    int FStoredFriendID = 0;
};

class TDlgRedPacketInOut_UI
{
public:
    // The new InOutID, 0 when cancelled.
    static int Show_ForAdd(QWidget *AOwner, int AFriendID, const QString &AReason, bool AIsIn);
    static bool Show_ForModify(QWidget *AOwner, int AInOutID);
};
