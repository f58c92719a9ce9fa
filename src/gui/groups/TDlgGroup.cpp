/*
 * The dialog for adding or renaming a group, with the two functions that open it. One of the Init
 * methods must run before the dialog is shown: it stores the category, parent and group that the
 * save methods later use. On OK the name is trimmed and checked, then saved to the database and
 * the shared GroupList. The callers send the notices only once the dialog is gone, and every use
 * of the global lists allows for them being null.
 */
#include "gui/groups/TDlgGroup.h"

#include "core/groups/TGroup.h"
#include "core/groups/TGroupCategoryConfigList.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "core/util/TProcedure.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
QString categoryName(qint32 ACategoryID)
{
    return GroupCategoryConfigList ? GroupCategoryConfigList->GetCategoryName_ByCategoryID(ACategoryID) : QString();
}
} // namespace

// Builds the controls at fixed positions. The row for the parent group starts hidden, and
// ShowParent brings it up for a second-level group.
TDlgGroup::TDlgGroup(QWidget *AOwner)
    : TBaseDlgOKCancel(AOwner)
{
    setObjectName(QStringLiteral("DlgGroup"));
    SetClientSize(358, 212);
    QWidget *client = ClientArea();

    lblGroup1 = new QLabel(QStringLiteral("上级分组名称："), client);
    lblGroup1->setObjectName(QStringLiteral("lblGroup1"));
    lblGroup1->setGeometry(20, 30, 96, 22);
    lblGroup1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditParentGroupName = new QLineEdit(client);
    EditParentGroupName->setObjectName(QStringLiteral("EditParentGroupName"));
    EditParentGroupName->setGeometry(120, 30, 200, 22);
    EditParentGroupName->setReadOnly(true);
    lblGroup1->hide();
    EditParentGroupName->hide();

    lblGroup2 = new QLabel(QStringLiteral("分组名称："), client);
    lblGroup2->setObjectName(QStringLiteral("lblGroup2"));
    lblGroup2->setGeometry(20, 70, 96, 22);
    lblGroup2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditGroupName = new QLineEdit(client);
    EditGroupName->setObjectName(QStringLiteral("EditGroupName"));
    EditGroupName->setGeometry(120, 70, 200, 22);
    EditGroupName->setMaxLength(50); // the column's width
    lblGroup2->setBuddy(EditGroupName);

    lblNote = new QLabel(QStringLiteral("注：分组名称不能重复"), client);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(120, 104, 200, 20);
    lblNote->setStyleSheet(QStringLiteral("color: green;"));

    // Focus given to the dialog lands in the name field.
    setFocusProxy(EditGroupName);
    EditGroupName->setFocus();
}

// A parent number above 0 means a second-level group; for 0 the row is hidden and its text left as
// it was.
void TDlgGroup::ShowParent(qint32 AParentGroupID)
{
    const bool show = AParentGroupID > 0;
    lblGroup1->setVisible(show);
    EditParentGroupName->setVisible(show);
    if (show && GroupList)
        EditParentGroupName->setText(GroupList->GetGroupName_ByGroupID(AParentGroupID));
}

// Prepares an empty dialog. Clearing FModifyingGroupID matters if the same dialog was set up for a
// change before.
void TDlgGroup::Init_ForAdd(qint32 ACategoryID, qint32 AParentGroupID)
{
    FCategoryID = ACategoryID;
    FParentGroupID = AParentGroupID;
    FModifyingGroupID = 0;
    const QString name = categoryName(ACategoryID);
    setWindowTitle(AParentGroupID > 0 ? QStringLiteral("增加%1分组（二级分组）").arg(name)
                                      : QStringLiteral("增加%1分组").arg(name));
    ShowParent(AParentGroupID);
    EditGroupName->clear();
}

// Loads the group's own category and parent, so the later check for duplicates looks among its
// siblings. Returns false when the group is not in the list, and the dialog should then not be
// shown.
bool TDlgGroup::Init_ForModify(qint32 AGroupID)
{
    const TGroup *g = GroupList ? GroupList->Find_ByGroupID(AGroupID) : nullptr;
    if (!g)
        return false;
    FModifyingGroupID = AGroupID;
    FCategoryID = g->CategoryID;
    FParentGroupID = g->ParentGroupID;
    setWindowTitle(QStringLiteral("修改%1分组 (分组编号：%2)").arg(categoryName(FCategoryID)).arg(AGroupID));
    ShowParent(FParentGroupID);
    EditGroupName->setText(g->GroupName);
    return true;
}

// Selects the refused name so that typing replaces it, and takes back the OK result.
void TDlgGroup::StayOnName()
{
    EditGroupName->selectAll();
    EditGroupName->setFocus();
    SetModalResult(mrNone);
}

// The base class handles the click first, and the name is looked at only if the result is mrOk
// afterwards. Trimming turns a name of spaces into an empty one, which is refused; the trimmed
// text is also put back in the field.
void TDlgGroup::btnOKClick()
{
    TBaseDlgOKCancel::btnOKClick();
    if (ModalResult() != mrOk)
        return;
    const QString name = EditGroupName->text().trimmed();
    EditGroupName->setText(name);
    if (name.isEmpty()) {
        TProcedure::MsgBox(this, QStringLiteral("分组名称不能为空！"), MB_ERROR);
        EditGroupName->setFocus();
        SetModalResult(mrNone);
        return;
    }
    if (!(IsAdd() ? Save_ForAdd(name) : Save_ForModify(name)))
        SetModalResult(mrNone);
}

// The name must be new within the same category and parent. The group is created only after that
// check and deleted again if the insert fails.
bool TDlgGroup::Save_ForAdd(const QString &AName)
{
    if (GroupList && GroupList->IsExist_ByGroupName(FCategoryID, AName, FParentGroupID)) {
        TProcedure::MsgBox(this,
            QStringLiteral("系统中已经存在分组名称<%1>，不能重复，请输入其它分组名称！").arg(AName), MB_ERROR,
            QStringLiteral("名称重复"));
        StayOnName();
        return false;
    }
    auto *g = new TGroup(FCategoryID, FParentGroupID, AName);
    if (!g->DB_Insert()) {
        delete g;
        TProcedure::MsgBox(this, QStringLiteral("添加分组失败，请重试！"), MB_ERROR);
        StayOnName();
        return false;
    }
    // GroupID is read once the insert has succeeded, and before the branch below, which deletes
    // the object when there is no list to take it.
    FResultGroupID = g->GroupID;
    if (GroupList)
        GroupList->Add(g);
    else
        delete g;
    return true;
}

// The group being changed is left out of the check for duplicates, so confirming an unchanged name
// is accepted. The group is looked up again by its number here, as no pointer is kept while the
// dialog is open.
bool TDlgGroup::Save_ForModify(const QString &AName)
{
    if (!GroupList)
        return false;
    if (GroupList->IsExist_ByGroupName_ExcludeSelf(FCategoryID, AName, FParentGroupID, FModifyingGroupID)) {
        TProcedure::MsgBox(this,
            QStringLiteral("系统中已经存在分组名称<%1>，不能重复，请输入其它分组名称！").arg(AName), MB_ERROR,
            QStringLiteral("名称重复"));
        StayOnName();
        return false;
    }
    TGroup *g = GroupList->Find_ByGroupID(FModifyingGroupID);
    if (!g)
        return false;
    g->GroupName = AName;
    g->DB_Update();
    return true;
}

// Returns the new group's number, or 0 when the dialog was cancelled.
int TDlgGroup_UI::Show_ForAdd(QWidget *AOwner, qint32 ACategoryID, qint32 AParentGroupID)
{
    // exec runs an event loop, in which the owner may be destroyed and take the dialog with it.
    // The QPointer then turns null, the result is 0 and the delete does nothing.
    QPointer<TDlgGroup> dlg = new TDlgGroup(AOwner);
    dlg->Init_ForAdd(ACategoryID, AParentGroupID);
    const bool ok = dlg->exec() == QDialog::Accepted;
    const int id = (ok && dlg) ? dlg->FResultGroupID : 0;
    delete dlg;
    if (id > 0 && GroupNoticeList)
        GroupNoticeList->Notify_AddGroup(id);
    return id;
}

// Returns true only if the change was confirmed and saved. An unknown group is turned away before
// a dialog is created.
bool TDlgGroup_UI::Show_ForModify(QWidget *AOwner, qint32 AGroupID)
{
    if (!GroupList || !GroupList->IsExist_ByGroupID(AGroupID))
        return false;
    QPointer<TDlgGroup> dlg = new TDlgGroup(AOwner);
    if (!dlg->Init_ForModify(AGroupID)) {
        delete dlg;
        return false;
    }
    const bool ok = dlg->exec() == QDialog::Accepted;
    delete dlg;
    if (ok && GroupNoticeList)
        GroupNoticeList->Notify_RefreshAllGroups();
    return ok;
}
