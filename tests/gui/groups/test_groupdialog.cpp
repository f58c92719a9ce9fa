// The group dialog on real widgets over a real book database.
#include "GroupTestDb.h"
#include "GroupUiTestKit.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/groups/IGroupNotice.h"
#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "gui/groups/TDlgGroup.h"

#include <QLabel>
#include <QtTest>

using namespace GroupUiTestKit;

namespace {
// Turns each notice into a short word such as "add9", so that one comparison covers the kind, the
// key and the number of notices.
struct NoticeLog : IGroupNotice
{
    QStringList Log;
    void DoNotice_AddGroup(int AGroupID) override { Log.append(QStringLiteral("add%1").arg(AGroupID)); }
    void DoNotice_DeleteGroup(int AGroupID) override { Log.append(QStringLiteral("del%1").arg(AGroupID)); }
    void DoNotice_RefreshAllGroups() override { Log.append(QStringLiteral("refresh")); }
};
} // namespace

// Each test starts from 8 groups with the keys 1 to 8. The Show_ calls block until the dialog
// closes, so the ModalAnswer with the test's actions must exist before the call, and whatever it
// sees is copied into locals to be checked afterwards.
class TestGroupDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addFirstLevelGroup();
    void addShowsTheParentForSecondLevel();
    void emptyNameKeepsTheDialogOpen();
    void duplicateNamesAreRefusedWithoutRegardToCase_data();
    void duplicateNamesAreRefusedWithoutRegardToCase();
    void renameShowsTheCurrentNameAndTellsTheListeners();
    void renameMayChangeTheLetterCaseOfItsOwnName();
    void failedInsertKeepsTheDialogOpen();
    void cancelAddsNothing();
    void modifyOfAnUnknownGroupShowsNoDialog();

private:
    std::unique_ptr<GroupTestDb> db;
    // A member and not a local, because init() registers its address and it has to stay valid for
    // the whole test.
    NoticeLog notices;
};

// Qt Test runs this before every test function and skips the function if a check here fails. The
// log is cleared because the same object serves all tests.
void TestGroupDialog::init()
{
    db = std::make_unique<GroupTestDb>();
    QVERIFY(db->Ok());
    notices.Log.clear();
    GroupNoticeList->Add(&notices);
}

// Frees the old database before the next init(). Assigning there alone would build the new one
// while the old one still exists.
void TestGroupDialog::cleanup()
{
    db.reset();
}

// The typed name has a blank on each side and must be stored without them. The new key is 9, the
// next after the 8 existing groups.
void TestGroupDialog::addFirstLevelGroup()
{
    QString caption;
    // Starts as true so that the check below fails if the callback never ran.
    bool parentShown = true;
    ModalAnswer answer([&](QDialog *d) {
        caption = d->windowTitle();
        parentShown = d->findChild<QLineEdit *>(QStringLiteral("EditParentGroupName"))->isVisible();
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("EditGroupName"))->text(), QString());
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("lblNote"))->text() == QStringLiteral("注：分组名称不能重复"));
        TypeNameAndOK(d, QStringLiteral(" 邻居 "));
    });
    const int id = TDlgGroup_UI::Show_ForAdd(nullptr, 1);
    QVERIFY(answer.Answered());
    QCOMPARE(id, 9);
    QCOMPARE(caption, QStringLiteral("增加亲朋好友分组"));
    QVERIFY(!parentShown);
    QCOMPARE(GroupList->GetGroupName_ByGroupID(9), QStringLiteral("邻居"));
    QCOMPARE(notices.Log, QStringList { QStringLiteral("add9") });
    // Looks again after the restart, since finding the name in the list right after adding does
    // not show that it was stored.
    QVERIFY(db->Restart());
    QCOMPARE(GroupList->GetGroupName_ByGroupID(9), QStringLiteral("邻居"));
    QCOMPARE(GroupList->Find_ByGroupID(9)->ParentGroupID, 0);
}

// The third argument 5 is the parent group. The dialog shows its name in a read-only edit, and the
// new group must carry 5 both in the list and in the table.
void TestGroupDialog::addShowsTheParentForSecondLevel()
{
    QString caption, parentName;
    ModalAnswer answer([&](QDialog *d) {
        caption = d->windowTitle();
        auto *parent = d->findChild<QLineEdit *>(QStringLiteral("EditParentGroupName"));
        // isVisible() is true only when the dialog itself is on screen too, which holds inside
        // this callback.
        QVERIFY(parent->isVisible() && parent->isReadOnly());
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("lblGroup1"))->isVisible());
        parentName = parent->text();
        TypeNameAndOK(d, QStringLiteral("表哥"));
    });
    const int id = TDlgGroup_UI::Show_ForAdd(nullptr, 1, 5);
    QVERIFY(answer.Answered());
    QCOMPARE(caption, QStringLiteral("增加亲朋好友分组（二级分组）"));
    QCOMPARE(parentName, QStringLiteral("女方亲戚"));
    QCOMPARE(GroupList->Find_ByGroupID(id)->ParentGroupID, 5);
    QCOMPARE(db->ScalarInt(QStringLiteral("select ParentGroupID from t_006_Group where GroupID=%1").arg(id)), 5);
}

// Three blanks pass as typed text but are trimmed to nothing, so OK has to report the error and
// leave the dialog open.
void TestGroupDialog::emptyNameKeepsTheDialogOpen()
{
    MsgBoxRecorder boxes;
    bool stillOpen = false;
    ModalAnswer answer([&](QDialog *d) {
        TypeNameAndOK(d, QStringLiteral("   "));
        // Has to be read here: once Show_ForAdd returns, the dialog is closed in any case.
        stillOpen = d->isVisible();
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("EditGroupName"));
        QCOMPARE(edit->text(), QString()); // trimmed back into the edit
        // The refused OK did not end the dialog, so it must be cancelled or the modal call would
        // never return.
        d->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    QCOMPARE(TDlgGroup_UI::Show_ForAdd(nullptr, 1), 0);
    QVERIFY(answer.Answered());
    QVERIFY(stillOpen);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("分组名称不能为空！"));
    QCOMPARE(boxes.Last().flag, 16);
    QCOMPARE(GroupList->Count(), 8);
    QVERIFY(notices.Log.isEmpty());
}

// The column "modifying" holds the key of the group to rename. 0 is free to mean adding because no
// group has that key.
void TestGroupDialog::duplicateNamesAreRefusedWithoutRegardToCase_data()
{
    QTest::addColumn<int>("modifying"); // 0: adding
    QTest::addColumn<QString>("name");
    QTest::newRow("add, same name") << 0 << "男方同学";
    QTest::newRow("add, other case") << 0 << "classmates";
    QTest::newRow("rename, other case") << 4 << "CLASSMATES";
}

void TestGroupDialog::duplicateNamesAreRefusedWithoutRegardToCase()
{
    QFETCH(int, modifying);
    QFETCH(QString, name);
    // Makes 9 groups out of 8. The count at the end must still be 9, which shows that the refused
    // name was not inserted.
    QVERIFY(db->InsertGroup(9, QStringLiteral("Classmates"), 1, 0));
    MsgBoxRecorder boxes;
    bool stillOpen = false;
    QString selected;
    ModalAnswer answer([&](QDialog *d) {
        TypeNameAndOK(d, name);
        stillOpen = d->isVisible();
        // The refused name must be selected as a whole, so that the user's next key press replaces
        // it.
        selected = d->findChild<QLineEdit *>(QStringLiteral("EditGroupName"))->selectedText();
        d->reject();
    });
    if (modifying)
        QVERIFY(!TDlgGroup_UI::Show_ForModify(nullptr, modifying));
    else
        QCOMPARE(TDlgGroup_UI::Show_ForAdd(nullptr, 1), 0);
    QVERIFY(answer.Answered());
    QVERIFY(stillOpen);
    QCOMPARE(selected, name);
    QCOMPARE(boxes.Count(), 1);
    // The message quotes the name as typed: "classmates" appears in it although the stored name is
    // "Classmates".
    QCOMPARE(boxes.Last().text, QStringLiteral("系统中已经存在分组名称<%1>，不能重复，请输入其它分组名称！").arg(name));
    QCOMPARE(boxes.Last().caption, QStringLiteral("名称重复"));
    QCOMPARE(boxes.Last().flag, 16);
    QCOMPARE(db->ScalarInt(QStringLiteral("select count(*) from t_006_Group")), 9);
    QCOMPARE(GroupList->GetGroupName_ByGroupID(4), QStringLiteral("男方朋友"));
    QVERIFY(notices.Log.isEmpty());
}

// A rename is announced as one "refresh", not as an add or delete notice with a key.
void TestGroupDialog::renameShowsTheCurrentNameAndTellsTheListeners()
{
    QString caption, shown;
    ModalAnswer answer([&](QDialog *d) {
        caption = d->windowTitle();
        shown = d->findChild<QLineEdit *>(QStringLiteral("EditGroupName"))->text();
        TypeNameAndOK(d, QStringLiteral("男方发小"));
    });
    QVERIFY(TDlgGroup_UI::Show_ForModify(nullptr, 4));
    QVERIFY(answer.Answered());
    QCOMPARE(caption, QStringLiteral("修改亲朋好友分组 (分组编号：4)"));
    QCOMPARE(shown, QStringLiteral("男方朋友"));
    QCOMPARE(notices.Log, QStringList { QStringLiteral("refresh") });
    QVERIFY(db->Restart());
    QCOMPARE(GroupList->GetGroupName_ByGroupID(4), QStringLiteral("男方发小"));
}

// "CLASSMATES" equals both stored names apart from case. Neither the group's own old name nor the
// one under parent 5 may count as a duplicate, so no message box appears.
void TestGroupDialog::renameMayChangeTheLetterCaseOfItsOwnName()
{
    QVERIFY(db->InsertGroup(9, QStringLiteral("Classmates"), 1, 0));
    QVERIFY(db->InsertGroup(10, QStringLiteral("classmates"), 1, 5)); // other parent
    MsgBoxRecorder boxes;
    ModalAnswer answer([](QDialog *d) { TypeNameAndOK(d, QStringLiteral("CLASSMATES")); });
    QVERIFY(TDlgGroup_UI::Show_ForModify(nullptr, 9));
    QVERIFY(answer.Answered());
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(GroupList->GetGroupName_ByGroupID(9), QStringLiteral("CLASSMATES"));
}

// The error path for the database: no group is added to the list, no listener is told, and the
// user can try again.
void TestGroupDialog::failedInsertKeepsTheDialogOpen()
{
    MsgBoxRecorder boxes;
    bool stillOpen = false;
    ModalAnswer answer([&](QDialog *d) {
        // Closed only now, when the dialog is already open, so that the insert is the step that
        // fails.
        AnyDB->CloseConnection();
        TypeNameAndOK(d, QStringLiteral("邻居"));
        stillOpen = d->isVisible();
        d->reject();
    });
    QCOMPARE(TDlgGroup_UI::Show_ForAdd(nullptr, 1), 0);
    QVERIFY(answer.Answered());
    QVERIFY(stillOpen);
    // Checks just the last box and leaves the number of boxes open.
    QCOMPARE(boxes.Last().text, QStringLiteral("添加分组失败，请重试！"));
    QCOMPARE(GroupList->Count(), 8);
    QVERIFY(notices.Log.isEmpty());
}

// Text is typed first so that the test shows Escape dropping a name that OK would have accepted.
void TestGroupDialog::cancelAddsNothing()
{
    ModalAnswer answer([](QDialog *d) {
        UserTyping::Type(d->findChild<QLineEdit *>(QStringLiteral("EditGroupName")), QStringLiteral("不要"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(TDlgGroup_UI::Show_ForAdd(nullptr, 1), 0);
    QVERIFY(answer.Answered());
    QCOMPARE(GroupList->Count(), 8);
    QVERIFY(notices.Log.isEmpty());
}

// No group has the key 77, so the call must return false before any dialog opens. The callback
// still rejects, otherwise a dialog opened by mistake would block the test.
void TestGroupDialog::modifyOfAnUnknownGroupShowsNoDialog()
{
    bool shown = false;
    ModalAnswer answer([&](QDialog *d) {
        shown = true;
        d->reject();
    });
    QVERIFY(!TDlgGroup_UI::Show_ForModify(nullptr, 77));
    // The dialog would have run inside the call: nothing to wait for afterwards.
    QVERIFY(!answer.Seen());
    QVERIFY(!shown);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
QTEST_MAIN(TestGroupDialog)
#include "test_groupdialog.moc"
