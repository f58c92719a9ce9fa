/*
 * Checks a frame that mirrors a QMenu as tree nodes and triggers the matching action when a node
 * is clicked. init() builds a new frame over the same small menu before each test and cleanup()
 * deletes it, so selections and rebuilt trees do not leak between tests. Clicks go through
 * clickNode(), which sends press and release events to the visible tree, while signal spies count
 * what the actions emit. The last test leaves the tree aside and checks the date ranges found from
 * an action's object name, under a fixed clock.
 */
#include "ViewsTestUtils.h"
#include "gui/views/TFrameGeneralMenuTree.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Spacers come out as empty strings, so comparing the list checks their positions too. Child nodes
// are not visited.
QStringList topTexts(QTreeWidget *ATree)
{
    QStringList texts;
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        texts << ATree->topLevelItem(i)->text(0);
    return texts;
}
} // namespace

class TestFrameGeneralMenuTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buildTree();
    void secondMenu();
    void clickTriggersItem();
    void dragOrRightClickDoesNot();
    void autoClearSelection();
    void selectionByMenuItem();
    void rangesByName_data();
    void rangesByName();

private:
    // AMove shifts the release away from the press; the default, a null point, makes a plain
    // click.
    void clickNode(QTreeWidgetItem *ANode, Qt::MouseButton AButton = Qt::LeftButton, QPoint AMove = QPoint());

    TFrameGeneralMenuTree *FFrame = nullptr;
    QMenu *FMenu = nullptr;
    QAction *FToday = nullptr;
    QAction *FYesterday = nullptr;
    QAction *FByFriend = nullptr;
    QAction *FFriendA = nullptr;
};

void TestFrameGeneralMenuTree::init()
{
    FFrame = new TFrameGeneralMenuTree;
    FFrame->resize(240, 400);
    // The frame is the menu's parent, so deleting the frame in cleanup() frees the menu and its
    // actions as well.
    FMenu = new QMenu(FFrame);
    // The blanks around the text are deliberate input: buildTree() expects the node to read
    // without them.
    FToday = FMenu->addAction(QStringLiteral("  今天  "));
    FToday->setObjectName(QStringLiteral("mnu_Today"));
    FYesterday = FMenu->addAction(QStringLiteral("昨天"));
    FYesterday->setObjectName(QStringLiteral("mnu_Yesterday"));
    FMenu->addSeparator();
    FMenu->addAction(QStringLiteral("隐藏的"))->setVisible(false);
    QMenu *sub = FMenu->addMenu(QStringLiteral("按亲友"));
    FByFriend = sub->menuAction();
    FFriendA = sub->addAction(QStringLiteral("张三"));
    // An item whose text is just "-" must get no node: three actions are added here, but
    // buildTree() expects two children.
    sub->addAction(QStringLiteral("-"));
    sub->addAction(QStringLiteral("李四"));
    FFrame->FMenu1 = FMenu;
    FFrame->BuildTree();
    FFrame->show();
    // clickNode() takes its positions from the laid-out tree, so the window has to be on screen
    // before a test starts.
    QVERIFY(QTest::qWaitForWindowExposed(FFrame));
}

void TestFrameGeneralMenuTree::cleanup()
{
    delete FFrame;
    FFrame = nullptr;
}

void TestFrameGeneralMenuTree::clickNode(QTreeWidgetItem *ANode, Qt::MouseButton AButton, QPoint AMove)
{
    QWidget *viewport = FFrame->tvMenu->viewport();
    // visualItemRect() answers in viewport coordinates, which is why the events are sent to the
    // viewport and not to the tree itself.
    const QPoint at = FFrame->tvMenu->visualItemRect(ANode).center();
    QTest::mousePress(viewport, AButton, {}, at);
    QTest::mouseRelease(viewport, AButton, {}, at + AMove);
}

void TestFrameGeneralMenuTree::buildTree()
{
    QTreeWidget *tree = FFrame->tvMenu;
    // Spacers between top-level items; no node for separators and hidden items.
    QCOMPARE(topTexts(tree),
        QStringList(
            { QStringLiteral("今天"), QString(), QStringLiteral("昨天"), QString(), QStringLiteral("按亲友") }));
    QCOMPARE(TFrameGeneralMenuTree::MenuItemOfNode(tree->topLevelItem(0)), FToday);
    QCOMPARE(TFrameGeneralMenuTree::MenuItemOfNode(tree->topLevelItem(1)), nullptr);
    // Index 4 because the spacers count: items stand at 0, 2 and 4, spacers at 1 and 3.
    QTreeWidgetItem *byFriend = tree->topLevelItem(4);
    QCOMPARE(byFriend->childCount(), 2);
    QCOMPARE(byFriend->child(1)->text(0), QStringLiteral("李四"));
    QVERIFY(byFriend->isExpanded());
    QVERIFY(!tree->itemsExpandable());
    // Building again does not duplicate.
    FFrame->RebuildTree();
    QCOMPARE(tree->topLevelItemCount(), 5);
}

void TestFrameGeneralMenuTree::secondMenu()
{
    QMenu second;
    second.addAction(QStringLiteral("其它"));
    FFrame->FMenu2 = &second;
    FFrame->BuildTree();
    QCOMPARE(topTexts(FFrame->tvMenu).last(), QStringLiteral("其它"));
    // The five nodes of the first menu, one more spacer and the new item make 7, so BuildTree()
    // also replaces the old nodes instead of adding to them.
    QCOMPARE(FFrame->tvMenu->topLevelItemCount(), 7);
    // The second menu lives on the stack and the frame outlives it, so the pointer is taken back
    // before the menu is destroyed.
    FFrame->FMenu2 = nullptr;
}

void TestFrameGeneralMenuTree::clickTriggersItem()
{
    QSignalSpy today(FToday, &QAction::triggered);
    QSignalSpy friendA(FFriendA, &QAction::triggered);
    clickNode(FFrame->tvMenu->topLevelItem(0));
    QCOMPARE(today.count(), 1);
    QCOMPARE(FFrame->GetSelectedMenuItem(), FToday);
    clickNode(FFrame->tvMenu->topLevelItem(4)->child(0));
    QCOMPARE(friendA.count(), 1);
    QCOMPARE(FFrame->GetSelectedMenuItem(), FFriendA);
    // A spacer has no item: nothing happens.
    clickNode(FFrame->tvMenu->topLevelItem(1));
    // The spies add up over the whole test, so unchanged counts show that the click on the spacer
    // triggered neither action.
    QCOMPARE(today.count(), 1);
    QCOMPARE(friendA.count(), 1);
}

void TestFrameGeneralMenuTree::dragOrRightClickDoesNot()
{
    QSignalSpy today(FToday, &QAction::triggered);
    // A release 5 pixels aside or 6 pixels below is a drag, and the right button does not count at
    // all.
    clickNode(FFrame->tvMenu->topLevelItem(0), Qt::LeftButton, QPoint(5, 0));
    clickNode(FFrame->tvMenu->topLevelItem(0), Qt::LeftButton, QPoint(0, 6));
    clickNode(FFrame->tvMenu->topLevelItem(0), Qt::RightButton);
    QCOMPARE(today.count(), 0);
    // (4, 4) still counts as a click although it lies about 5.7 pixels away, farther than the
    // refused (5, 0). The limit therefore works on each axis, not on the distance.
    clickNode(FFrame->tvMenu->topLevelItem(0), Qt::LeftButton, QPoint(4, 4));
    QCOMPARE(today.count(), 1);
}

void TestFrameGeneralMenuTree::autoClearSelection()
{
    FFrame->FAutoClearSelectionAfterMenuClick = true;
    QSignalSpy yesterday(FYesterday, &QAction::triggered);
    clickNode(FFrame->tvMenu->topLevelItem(2));
    QCOMPARE(yesterday.count(), 1);
    QCOMPARE(FFrame->GetSelectedMenuItem(), nullptr);
}

void TestFrameGeneralMenuTree::selectionByMenuItem()
{
    FFrame->SetSelectedMenuItem(FFriendA);
    QCOMPARE(FFrame->GetSelectedMenuItem(), FFriendA);
    // The spy is made after the selection is set, so the single trigger it counts comes from
    // DoAction_BySelecedNode().
    QSignalSpy friendA(FFriendA, &QAction::triggered);
    FFrame->DoAction_BySelecedNode();
    QCOMPARE(friendA.count(), 1);
    FFriendA->setText(QStringLiteral("张三(5)"));
    FFrame->DisplayNodeTextByMenuItem(FFriendA);
    QCOMPARE(FFrame->tvMenu->topLevelItem(4)->child(0)->text(0), QStringLiteral("张三(5)"));
}

void TestFrameGeneralMenuTree::rangesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QDateTime>("s");
    QTest::addColumn<QDateTime>("e");
    // The end is the day after the last one covered: today, 1 March, runs from 1 March to 2 March.
    QTest::newRow("today") << "mnu_Today" << true << Day(2024, 3, 1) << Day(2024, 3, 2);
    QTest::newRow("yesterday") << "mnu_Yesterday" << true << Day(2024, 2, 29) << Day(2024, 3, 1);
    QTest::newRow("yesterday2") << "mnu_Yesterday2" << true << Day(2024, 2, 28) << Day(2024, 2, 29);
    QTest::newRow("before yesterday") << "mnu_BeforeYesterday" << true << Day(2024, 2, 28) << Day(2024, 2, 29);
    // Today counts as one of the days: 21 to 29 February are nine, and 1 March is the tenth.
    QTest::newRow("10 days") << "mnu_10Days" << true << Day(2024, 2, 21) << Day(2024, 3, 2);
    QTest::newRow("30 days") << "mnu_30Days" << true << Day(2024, 2, 1) << Day(2024, 3, 2);
    QTest::newRow("this month") << "mnu_ThisMonth" << true << Day(2024, 3, 1) << Day(2024, 4, 1);
    QTest::newRow("previous month") << "mnu_PreMonth" << true << Day(2024, 2, 1) << Day(2024, 3, 1);
    QTest::newRow("all days") << "mnu_AllDays" << true << Day(1899, 12, 30) << Day(2100, 1, 1);
    // For an unknown name only the false result is checked; the empty dates are never fetched.
    QTest::newRow("this year is not a frame rule") << "mnu_ThisYear" << false << QDateTime() << QDateTime();
}

void TestFrameGeneralMenuTree::rangesByName()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    // The day after a leap day: yesterday falls in another month, and the expected rows hold
    // whenever the test runs.
    FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    QAction item;
    item.setObjectName(name);
    QDateTime ss, ee;
    QCOMPARE(FFrame->Get_SS_EE(&item, ss, ee), known);
    if (known) {
        QFETCH(QDateTime, s);
        QFETCH(QDateTime, e);
        QCOMPARE(ss, s);
        QCOMPARE(ee, e);
    }
    // The right name is not enough: an object that is no QAction is refused even for the known
    // names.
    QObject notAnItem;
    notAnItem.setObjectName(name);
    QVERIFY(!FFrame->Get_SS_EE(&notAnItem, ss, ee));
}

QTEST_MAIN(TestFrameGeneralMenuTree)
#include "test_framegeneralmenutree.moc"
