// The group tree on real widgets over a real book database.
#include "GroupTestDb.h"
#include "GroupUiTestKit.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "core/groups/TGroupOrderUtils.h"
#include "gui/views/TFrameFactory.h"

#include <QtTest>

using namespace GroupUiTestKit;

// Tests without setUpTwoLevels() work on the groups 1 to 8, all on the first level. Trees are
// built after the data is prepared, since they read the groups and the stored order while being
// built.
class TestGroupTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buildShowsMenuNodesSpacersAndGroups();
    void clickingNodesPerformsTheirItems();
    void popupWithoutSecondLevel();
    void popupEnablingFollowsTheSelection_data();
    void popupEnablingFollowsTheSelection();
    void rightClickOutsideTheRootOpensNoPopup();
    void dragFirstLevelOntoFirstLevelReordersAndSurvivesRestart_data();
    void dragFirstLevelOntoFirstLevelReordersAndSurvivesRestart();
    void dragEndingOnItsOwnNodeChangesNothing();
    void shortMoveIsAClickNotADrag();
    void moveUpAndDownSaveTheOrder();
    void deletingClicksTheNodeSelectedAfterwards();
    void deleteDeclinedKeepsTheNode();
    void everyOpenTreeFollowsAddRenameAndDelete();
    void unknownGroupShowsAsUnknow();
    void hostCreatesTheTreeThroughTheFrameFactory();

    void secondLevelGroupsHangUnderTheirParents();
    void popupOffersTheOtherFirstLevelGroups();
    void moveToFirstLevel();
    void moveFirstLevelWithChildrenAsks_data();
    void moveFirstLevelWithChildrenAsks();
    void dragCasesWithTwoLevels_data();
    void dragCasesWithTwoLevels();
    void addSecondLevelUnderTheSelectedGroupsParent();

private:
    // Inserts and deletes stop at the first step that fails, and the result is false, so callers
    // wrap the call in QVERIFY. The groups 4 to 8 are deleted by plain SQL, which is why the list
    // is loaded again at the end. Group 30 has the highest key, so the next new group becomes 31.
    bool setUpTwoLevels();
    std::unique_ptr<GroupTestDb> db;
};

void TestGroupTree::init()
{
    db = std::make_unique<GroupTestDb>();
    QVERIFY(db->Ok());
}

// The trees are locals of the test functions and are therefore gone before the database is
// dropped.
void TestGroupTree::cleanup()
{
    db.reset();
}

void TestGroupTree::buildShowsMenuNodesSpacersAndGroups()
{
    // Names only two of the eight groups. The others must follow in key order, which gives 3 1 2 4
    // 5 6 7 8.
    QVERIFY(TGroupOrderUtils::SaveGroupOrderText_MergePart(QStringLiteral("3,1")));
    TreeHost host;
    QTreeWidget *tv = host.Tree->tv;
    QCOMPARE(tv->topLevelItemCount(), 3);
    QCOMPARE(tv->topLevelItem(0)->text(0), QStringLiteral("全部亲朋好友"));
    QCOMPARE(tv->topLevelItem(1)->text(0), QString()); // spacer
    QVERIFY(tv->topLevelItem(1)->icon(0).isNull());
    QCOMPARE(tv->topLevelItem(2)->text(0), QStringLiteral("最近记录"));
    QCOMPARE(host.Shape(), QStringLiteral("3 1 2 4 5 6 7 8"));
    QCOMPARE(host.Node(2)->text(0), QStringLiteral("男方同学"));
    QVERIFY(!host.Node(2)->icon(0).isNull());
    QVERIFY(host.Root()->isExpanded());
    // The text read back from the tree lists all groups, not just the two that were saved.
    QCOMPARE(host.Tree->GetGroupOrdersText(), QStringLiteral("3,1,2,4,5,6,7,8"));
    QVERIFY(GroupNoticeList->Contains(host.Tree));
}

// A click on a group node triggers the hidden template action. All groups share that action, so
// its handler has to ask the tree which group is selected.
void TestGroupTree::clickingNodesPerformsTheirItems()
{
    TreeHost host;
    ClickNode(host.Tree->tv, host.Node(5));
    QCOMPARE(host.GroupClicks, 1);
    // Read inside the handler, so the selection must already have moved to 5 when the action
    // fires.
    QCOMPARE(host.LastClickedGroupID, 5);
    QCOMPARE(host.Tree->SelectedGroup()->GroupName, QStringLiteral("女方亲戚"));
    ClickNode(host.Tree->tv, host.Root());
    QCOMPARE(host.AllClicks, 1);
    QCOMPARE(host.Tree->SelectedGroupID(), 0);
    QTest::mouseDClick(host.Tree->tv->viewport(), Qt::LeftButton, {}, LabelPoint(host.Tree->tv, host.Node(5)));
    // Still 1 from the single click: a double click must not perform the item.
    QCOMPARE(host.GroupClicks, 1);
}

void TestGroupTree::popupWithoutSecondLevel()
{
    TreeHost host;
    ClickNode(host.Tree->tv, host.Node(3), Qt::RightButton);
    // Polled, because the popup need not be open yet when the click returns.
    QTRY_VERIFY(host.Tree->PopupMenu_Group->isVisible());
    // The right click selects the node under it first, so the popup commands act on group 3.
    QCOMPARE(host.Tree->SelectedGroupID(), 3);
    QVERIFY(!host.Tree->popGroup_AddGroup2->isVisible());
    QVERIFY(!host.Tree->popMoveAsFirstGroup->isVisible());
    // Nothing follows the template: no move-to items without second-level groups.
    QCOMPARE(host.Tree->popMoveTo->actions().last(), host.Tree->popMoveToGroupMod);
    host.Tree->PopupMenu_Group->close();
}

// On the root just adding makes sense. The first group cannot move up and the last cannot move
// down; 4 stands between others and can do both.
void TestGroupTree::popupEnablingFollowsTheSelection_data()
{
    QTest::addColumn<int>("groupID"); // 0: the root node
    QTest::addColumn<bool>("onGroup");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::newRow("root") << 0 << false << false << false;
    QTest::newRow("first") << 1 << true << false << true;
    QTest::newRow("middle") << 4 << true << true << true;
    QTest::newRow("last") << 8 << true << true << false;
}

void TestGroupTree::popupEnablingFollowsTheSelection()
{
    QFETCH(int, groupID);
    QFETCH(bool, onGroup);
    QFETCH(bool, up);
    QFETCH(bool, down);
    TreeHost host;
    ClickNode(host.Tree->tv, groupID ? host.Node(groupID) : host.Root(), Qt::RightButton);
    QTRY_VERIFY(host.Tree->PopupMenu_Group->isVisible());
    TFrameGroupMenuTree *t = host.Tree;
    QVERIFY(t->popGroup_AddGroup->isEnabled());
    QCOMPARE(t->popGroup_ModifyGroup->isEnabled(), onGroup);
    QCOMPARE(t->popGroup_DeleteGroup->isEnabled(), onGroup);
    // A submenu is enabled or disabled through its menu action.
    QCOMPARE(t->popMoveTo->menuAction()->isEnabled(), onGroup);
    QCOMPARE(t->popGroup_MoveUp->isEnabled(), up);
    QCOMPARE(t->popGroup_MoveDown->isEnabled(), down);
    t->PopupMenu_Group->close();
}

// Index 2 is the other menu item, as index 1 is the spacer. The right click still makes it the
// current node.
void TestGroupTree::rightClickOutsideTheRootOpensNoPopup()
{
    TreeHost host;
    ClickNode(host.Tree->tv, host.Tree->tv->topLevelItem(2), Qt::RightButton);
    // Gives a popup time to appear. That nothing happens cannot be polled for, so the test has to
    // wait a fixed time.
    QTest::qWait(50);
    QVERIFY(!host.Tree->PopupMenu_Group->isVisible());
    QCOMPARE(host.Tree->tv->currentItem(), host.Tree->tv->topLevelItem(2));
}

// The direction decides the side. Group 2 dragged down onto 5 lands behind it, group 7 dragged up
// onto 2 lands in front of it.
void TestGroupTree::dragFirstLevelOntoFirstLevelReordersAndSurvivesRestart_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<QString>("shape");
    QTest::newRow("down: after the target") << 2 << 5 << "1 3 4 5 2 6 7 8";
    QTest::newRow("up: before the target") << 7 << 2 << "1 7 2 3 4 5 6 8";
}

void TestGroupTree::dragFirstLevelOntoFirstLevelReordersAndSurvivesRestart()
{
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QString, shape);
    {
        // Lives in its own block so that the first tree is destroyed before the restart.
        TreeHost host;
        DragNode(host.Tree->tv, host.Node(from), host.Node(onto));
        QVERIFY(!host.Tree->IsDragging());
        QCOMPARE(host.Shape(), shape);
        QCOMPARE(host.GroupClicks, 0); // a drop is no click
        QCOMPARE(db->ScalarInt(QStringLiteral("select ParentGroupID from t_006_Group where GroupID=%1").arg(from)), 0);
    }
    QVERIFY(db->Restart());
    // A new tree has no memory of the drag, so it can show the new order only if the drop stored
    // it.
    TreeHost again;
    QCOMPARE(again.Shape(), shape);
}

// The pointer goes 30 pixels down and comes back. The drag has really begun, yet its release must
// neither move the group, store an order nor count as a click.
void TestGroupTree::dragEndingOnItsOwnNodeChangesNothing()
{
    TreeHost host;
    QTreeWidgetItem *node = host.Node(3);
    const QPoint p = LabelPoint(host.Tree->tv, node);
    QTest::mousePress(host.Tree->tv->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseMove(host.Tree->tv->viewport(), p + QPoint(0, 30));
    QVERIFY(host.Tree->IsDragging());
    QTest::mouseMove(host.Tree->tv->viewport(), p);
    QTest::mouseRelease(host.Tree->tv->viewport(), Qt::LeftButton, {}, p);
    QVERIFY(!host.Tree->IsDragging());
    QCOMPARE(host.Shape(), QStringLiteral("1 2 3 4 5 6 7 8"));
    QCOMPARE(TGroupOrderUtils::ReadGroupOrderText(), QString());
    QCOMPARE(db->ScalarInt(QStringLiteral("select count(*) from t_006_Group where ParentGroupID<>0")), 0);
    QCOMPARE(host.GroupClicks, 0);
}

void TestGroupTree::shortMoveIsAClickNotADrag()
{
    TreeHost host;
    const QPoint p = LabelPoint(host.Tree->tv, host.Node(4));
    QTest::mousePress(host.Tree->tv->viewport(), Qt::LeftButton, {}, p);
    // A move of 3 and 5 pixels is too short to begin a drag, and the pointer is still on node 4 at
    // the release, so the node is clicked.
    QTest::mouseMove(host.Tree->tv->viewport(), p + QPoint(3, 5));
    QVERIFY(!host.Tree->IsDragging());
    QTest::mouseRelease(host.Tree->tv->viewport(), Qt::LeftButton, {}, p + QPoint(3, 5));
    QCOMPARE(host.LastClickedGroupID, 4);
}

void TestGroupTree::moveUpAndDownSaveTheOrder()
{
    TreeHost host;
    host.Tree->SetSelectedGroupID(3);
    host.Tree->ActionGroup_MoveUp->trigger();
    // Group 3 changes places with 2 and stays selected.
    QCOMPARE(host.Shape(), QStringLiteral("1 3 2 4 5 6 7 8"));
    QCOMPARE(host.Tree->SelectedGroupID(), 3);
    host.Tree->SetSelectedGroupID(1);
    host.Tree->ActionGroup_MoveDown->trigger();
    // Moving 1 down swaps it with its new neighbour 3: 1 3 2 becomes 3 1 2.
    QCOMPARE(host.Shape(), QStringLiteral("3 1 2 4 5 6 7 8"));
    QCOMPARE(TGroupOrderUtils::ReadGroupOrderText(), QStringLiteral("3,1,2,4,5,6,7,8"));
    host.Tree->SetSelectedGroupID(8);
    // The action is triggered directly, without the popup that would disable it, so it has to cope
    // with the last group by itself.
    host.Tree->ActionGroup_MoveDown->trigger(); // already last
    QCOMPARE(host.Shape(), QStringLiteral("3 1 2 4 5 6 7 8"));
}

// After a delete another group becomes current, and its item must be performed once so that the
// host shows the records of that group and not of the deleted one.
void TestGroupTree::deletingClicksTheNodeSelectedAfterwards()
{
    // One record in group 4 makes the question mention how many records the group still holds.
    QVERIFY(db->InsertFriend(1, 4, QStringLiteral("张三")));
    TreeHost host;
    TreeHost other;
    MsgBoxRecorder boxes; // answers Yes
    host.Tree->SetSelectedGroupID(4);
    host.Tree->ActionGroup_Delete->trigger();
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(boxes.Last().text.contains(QStringLiteral("该分组下面还有1条亲朋好友记录")));
    QVERIFY(!host.Node(4));
    QVERIFY(!other.Node(4));
    QCOMPARE(host.Shape(), QStringLiteral("1 2 3 5 6 7 8"));
    // The new selection must be a group and not the root, which would give 0.
    QVERIFY(host.Tree->SelectedGroupID() != 0);
    QCOMPARE(host.GroupClicks, 1);
    QCOMPARE(host.LastClickedGroupID, host.Tree->SelectedGroupID());
    QVERIFY(host.Tree->tv->currentItem()->isSelected());
    QCOMPARE(db->ScalarInt(QStringLiteral("select count(*) from t_006_Group where GroupID=4")), 0);
}

void TestGroupTree::deleteDeclinedKeepsTheNode()
{
    TreeHost host;
    // 7 is the answer for No, as in the row "no" of moveFirstLevelWithChildrenAsks_data().
    MsgBoxRecorder boxes(7);
    host.Tree->SetSelectedGroupID(6);
    host.Tree->ActionGroup_Delete->trigger();
    QCOMPARE(boxes.Last().text, QStringLiteral("真的要删除分组【女方同学】吗？"));
    QVERIFY(host.Node(6));
    QCOMPARE(host.GroupClicks, 0);
}

// Every change is made in one tree and checked in both. The second tree has no link to the first
// and learns of the changes through the group notices.
void TestGroupTree::everyOpenTreeFollowsAddRenameAndDelete()
{
    TreeHost host;
    TreeHost other;
    ModalAnswer added([](QDialog *d) { TypeNameAndOK(d, QStringLiteral("  大学同学 ")); });
    host.Tree->ActionGroup_Add->trigger();
    QVERIFY(added.Answered());
    // The tree that added the group selects it, so the rename and the delete below need no
    // selection of their own.
    QCOMPARE(host.Tree->SelectedGroupID(), 9);
    QCOMPARE(host.Node(9)->text(0), QStringLiteral("大学同学"));
    QCOMPARE(other.Node(9)->text(0), QStringLiteral("大学同学"));
    QCOMPARE(other.Shape(), QStringLiteral("1 2 3 4 5 6 7 8 9"));

    ModalAnswer renamed([](QDialog *d) { TypeNameAndOK(d, QStringLiteral("高中同学")); });
    host.Tree->ActionGroup_Modify->trigger();
    QVERIFY(renamed.Answered());
    QCOMPARE(other.Node(9)->text(0), QStringLiteral("高中同学"));
    QCOMPARE(host.Node(9)->text(0), QStringLiteral("高中同学"));

    MsgBoxRecorder boxes;
    host.Tree->ActionGroup_Delete->trigger();
    QVERIFY(!other.Node(9));
    QVERIFY(!host.Node(9));
}

void TestGroupTree::unknownGroupShowsAsUnknow()
{
    QVERIFY(db->InsertGroup(9, QStringLiteral("旧数据"), 1, -1)); // first level as well
    TreeHost host;
    QCOMPARE(host.Shape(), QStringLiteral("1 2 3 4 5 6 7 8 9"));
    // Removes the group from the list behind the tree's back. The refresh only updates the labels
    // of existing nodes, so node 2 stays and shows the fallback text.
    GroupList->Remove(GroupList->Find_ByGroupID(2));
    host.Tree->RefreshAllGroupNodes();
    QCOMPARE(host.Node(2)->text(0), QStringLiteral("unknow"));
}

// Sets up the tree as a module would, but without any template item. The 8 group nodes must appear
// all the same.
void TestGroupTree::hostCreatesTheTreeThroughTheFrameFactory()
{
    QWidget module;
    auto *layoutLeft = new QWidget(&module);
    layoutLeft->resize(161, 500);
    QMenu menu;
    QAction *all = menu.addAction(QStringLiteral("全部亲朋好友"));
    auto *tree = TFrameFactory::CreateAndShow<TFrameGroupMenuTree>(layoutLeft, TAlign::alClient);
    QVERIFY(tree);
    QVERIFY(tree->objectName().startsWith(QStringLiteral("frm_TFrameGroupMenuTree_")));
    tree->FCategoryID = 1;
    tree->FMenu = &menu;
    tree->FMenuItem_GroupAll = all;
    // The tree has registered itself as a listener before BuildTree() is called.
    QVERIFY(GroupNoticeList->Contains(tree));
    tree->BuildTree();
    tree->TrySelectFirstNode();
    QCOMPARE(tree->tv->currentItem(), tree->RootNode());
    QCOMPARE(tree->RootNode()->childCount(), 8);
    // Deleting the child also takes it out of its parent, so the parent will not delete it again.
    // The tree must leave the notice list on its way out, or later notices would go to a dead
    // object.
    delete tree;
    QCOMPARE(GroupNoticeList->Count(), 0);
}

// ---- with second-level groups ----

bool TestGroupTree::setUpTwoLevels()
{
    // 1[11,12] 2[21] 3, and a group of another category
    return db->InsertGroup(11, QStringLiteral("表亲"), 1, 1) && db->InsertGroup(12, QStringLiteral("堂亲"), 1, 1)
        && db->InsertGroup(21, QStringLiteral("初中"), 1, 2) && db->InsertGroup(30, QStringLiteral("别类"), 2, 0)
        && db->Exec({ QStringLiteral("delete from t_006_Group where GroupID>3 and GroupID<9") })
        && GroupList->LoadRecords_All();
}

void TestGroupTree::secondLevelGroupsHangUnderTheirParents()
{
    QVERIFY(setUpTwoLevels());
    {
        // Without the second template item the groups 11, 12 and 21 are left out rather than
        // raised to the first level.
        TreeHost flat;
        QCOMPARE(flat.Shape(), QStringLiteral("1 2 3"));
    }
    TreeHost host(true);
    QCOMPARE(host.Shape(), QStringLiteral("1[11,12] 2[21] 3"));
    QVERIFY(host.Node(1)->isExpanded());
    // The order text runs through the tree from top to bottom, each parent directly followed by
    // its children.
    QCOMPARE(host.Tree->GetGroupOrdersText(), QStringLiteral("1,11,12,2,21,3"));
    // Compares cache keys to see that the two levels use different icons.
    QVERIFY(host.Node(11)->icon(0).cacheKey() != host.Node(1)->icon(0).cacheKey());
}

void TestGroupTree::popupOffersTheOtherFirstLevelGroups()
{
    QVERIFY(setUpTwoLevels());
    TreeHost host(true);
    for (int pass = 0; pass < 2; ++pass) { // the items are rebuilt, not added twice
        ClickNode(host.Tree->tv, host.Node(11), Qt::RightButton);
        QTRY_VERIFY(host.Tree->PopupMenu_Group->isVisible());
        QVERIFY(host.Tree->popGroup_AddGroup2->isVisible());
        QVERIFY(host.Tree->popMoveAsFirstGroup->isVisible());
        // The target groups come after the template action in the submenu, so they are counted
        // from its position.
        const QList<QAction *> items = host.Tree->popMoveTo->actions();
        const qsizetype t = items.indexOf(host.Tree->popMoveToGroupMod);
        // Two targets remain for group 11, namely 2 and 3. Its own parent 1 is left out, and so is
        // 30, which belongs to another category.
        QCOMPARE(items.size() - t - 1, 2);
        QCOMPARE(items.at(t + 1)->text(), QStringLiteral("男方同学"));
        QCOMPARE(items.at(t + 1)->data().toInt(), 2);
        QCOMPARE(items.at(t + 2)->data().toInt(), 3);
        host.Tree->PopupMenu_Group->close();
    }
    // Moving 11 to group 3 through its item.
    ClickNode(host.Tree->tv, host.Node(11), Qt::RightButton);
    QTRY_VERIFY(host.Tree->PopupMenu_Group->isVisible());
    // The last item is group 3, as the loop above has checked through its data.
    host.Tree->popMoveTo->actions().last()->trigger();
    host.Tree->PopupMenu_Group->close();
    QCOMPARE(host.Shape(), QStringLiteral("1[12] 2[21] 3[11]"));
    QCOMPARE(db->ScalarInt(QStringLiteral("select ParentGroupID from t_006_Group where GroupID=11")), 3);
}

void TestGroupTree::moveToFirstLevel()
{
    QVERIFY(setUpTwoLevels());
    TreeHost host(true);
    host.Tree->SetSelectedGroupID(21);
    host.Tree->popMoveAsFirstGroup->trigger();
    // Group 21 goes behind the last first-level group, not next to its former parent 2.
    QCOMPARE(host.Shape(), QStringLiteral("1[11,12] 2 3 21"));
    QCOMPARE(db->ScalarInt(QStringLiteral("select ParentGroupID from t_006_Group where GroupID=21")), 0);
    QCOMPARE(TGroupOrderUtils::ReadGroupOrderText(), QStringLiteral("1,11,12,2,3,21"));
    // The node must also change to the first-level icon when it changes level.
    QVERIFY(host.Node(21)->icon(0).cacheKey() == host.Node(1)->icon(0).cacheKey());
}

// The tree has just two levels, so a Yes cannot keep 11 and 12 under 1. All three go under 2
// behind its child 21, with 1 in front of its former children.
void TestGroupTree::moveFirstLevelWithChildrenAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shape");
    QTest::newRow("yes") << 6 << "2[21,1,11,12] 3";
    QTest::newRow("no") << 7 << "1[11,12] 2[21] 3";
}

void TestGroupTree::moveFirstLevelWithChildrenAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, shape);
    QVERIFY(setUpTwoLevels());
    TreeHost host(true);
    MsgBoxRecorder boxes(answer);
    ClickNode(host.Tree->tv, host.Node(1), Qt::RightButton);
    QTRY_VERIFY(host.Tree->PopupMenu_Group->isVisible());
    const QList<QAction *> items = host.Tree->popMoveTo->actions();
    // Group 1 itself is not offered as a target, so the first item after the template is group 2.
    QAction *toTwo = items.at(items.indexOf(host.Tree->popMoveToGroupMod) + 1);
    QCOMPARE(toTwo->data().toInt(), 2);
    toTwo->trigger();
    host.Tree->PopupMenu_Group->close();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("<男方亲戚>分组下还有 2 个二级分组，真的要全部移动吗？"));
    QCOMPARE(boxes.Last().flag, 36);
    QCOMPARE(host.Shape(), shape);
    // After Yes both children belong to 2, after No both still belong to 1. The query must find
    // two records in either case.
    const int expectedParent = answer == 6 ? 2 : 1;
    QCOMPARE(
        db->ScalarInt(QStringLiteral("select count(*) from t_006_Group where GroupID in (11,12) and ParentGroupID=%1")
                          .arg(expectedParent)),
        2);
}

void TestGroupTree::dragCasesWithTwoLevels_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto"); // 0: the root node
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("parent"); // stored ParentGroupID of the dragged group afterwards
    // Dropped on the root, a second-level group becomes the last first-level group; a group
    // already on the first level stays where it is.
    QTest::newRow("2 onto root") << 12 << 0 << "1[11] 2[21] 3 12" << 0;
    QTest::newRow("1 onto root") << 3 << 0 << "1[11,12] 2[21] 3" << 0;
    // A drop on a second-level group joins that group's parent. 3 is dragged up onto 21, so it
    // lands in front of it under 2.
    QTest::newRow("1 onto 2") << 3 << 21 << "1[11,12] 2[3,21]" << 2;
    // Refused because 11 and 12 would end up on a third level.
    QTest::newRow("1 with children onto 2") << 1 << 21 << "1[11,12] 2[21] 3" << 0;
    QTest::newRow("2 onto 1") << 11 << 3 << "1[12] 2[21] 3[11]" << 3;
    // Within one parent the direction counts again: 11 dragged down onto 12 goes behind it, while
    // 21 in the next row is dragged up and goes in front of 12.
    QTest::newRow("2 onto 2, same parent") << 11 << 12 << "1[12,11] 2[21] 3" << 1;
    QTest::newRow("2 onto 2, other parent") << 21 << 12 << "1[11,21,12] 2 3" << 1;
    QTest::newRow("1 onto its own child is refused") << 1 << 11 << "1[11,12] 2[21] 3" << 0;
}

void TestGroupTree::dragCasesWithTwoLevels()
{
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QString, shape);
    QFETCH(int, parent);
    QVERIFY(setUpTwoLevels());
    TreeHost host(true);
    DragNode(host.Tree->tv, host.Node(from), onto ? host.Node(onto) : host.Root());
    QCOMPARE(host.Shape(), shape);
    QCOMPARE(db->ScalarInt(QStringLiteral("select ParentGroupID from t_006_Group where GroupID=%1").arg(from)), parent);
    // The list in memory has to agree with the table, for refused drops as well.
    QCOMPARE(GroupList->Find_ByGroupID(from)->ParentGroupID, parent);
}

// The selected group 12 is itself on the second level, so the new group must become its sibling
// under 1 and not its child.
void TestGroupTree::addSecondLevelUnderTheSelectedGroupsParent()
{
    QVERIFY(setUpTwoLevels());
    TreeHost host(true);
    QString caption;
    ModalAnswer answer([&caption](QDialog *d) {
        caption = d->windowTitle();
        TypeNameAndOK(d, QStringLiteral("远亲"));
    });
    host.Tree->SetSelectedGroupID(12);
    host.Tree->ActionGroup_Add2->trigger();
    QVERIFY(answer.Answered());
    QCOMPARE(caption, QStringLiteral("增加亲朋好友分组（二级分组）"));
    // The new key is 31 because group 30 counts too, although its category is not shown in this
    // tree.
    QCOMPARE(host.Shape(), QStringLiteral("1[11,12,31] 2[21] 3"));
    QCOMPARE(host.Tree->SelectedGroupID(), 31);
    QCOMPARE(db->ScalarInt(QStringLiteral("select ParentGroupID from t_006_Group where GroupID=31")), 1);
}

QTEST_MAIN(TestGroupTree)
#include "test_grouptree.moc"
