#pragma once

#include "gui/views/TBaseDlgOKCancel.h"

class QLabel;
class QLineEdit;

// Adds a group of a category (first level, or second level under a parent) or renames one.
// Names must be unique, without regard to letter case, among the groups of the same
// category and parent.
class TDlgGroup : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    explicit TDlgGroup(QWidget *AOwner = nullptr);

    qint32 FCategoryID = 0;
    qint32 FParentGroupID = 0;
    qint32 FModifyingGroupID = 0;
    qint32 FResultGroupID = 0;

    bool IsAdd() const { return FModifyingGroupID == 0; }
    bool IsModifying() const { return FModifyingGroupID > 0; }

    void Init_ForAdd(qint32 ACategoryID, qint32 AParentGroupID);
    // False when the group is not in the global list.
    bool Init_ForModify(qint32 AGroupID);

    QLabel *lblGroup1 = nullptr;
    QLineEdit *EditParentGroupName = nullptr;
    QLabel *lblGroup2 = nullptr;
    QLineEdit *EditGroupName = nullptr;
    QLabel *lblNote = nullptr;

protected:
    void btnOKClick() override;

private:
    void ShowParent(qint32 AParentGroupID);
    bool Save_ForAdd(const QString &AName);
    bool Save_ForModify(const QString &AName);
    void StayOnName();
};

// Opens the group dialog modally and tells the group listeners what changed.
class TDlgGroup_UI
{
public:
    // The new group's key, or 0 when cancelled.
    static int Show_ForAdd(QWidget *AOwner, qint32 ACategoryID, qint32 AParentGroupID);
    static int Show_ForAdd(QWidget *AOwner, qint32 ACategoryID) { return Show_ForAdd(AOwner, ACategoryID, 0); }
    // True when the new name was confirmed; false without a dialog for an unknown key.
    static bool Show_ForModify(QWidget *AOwner, qint32 AGroupID);
};
