// The group model over a real book database: names, lookups, orders, keys and deletion.
#include "GroupTestDb.h"
#include "MsgBoxRecorder.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TLargeTextUtils.h"
#include "core/groups/IGroupNotice.h"
#include "core/groups/TGroup.h"
#include "core/groups/TGroupCategoryConfigList.h"
#include "core/groups/TGroupDataSet.h"
#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "core/groups/TGroupOrderUtils.h"
#include "core/groups/TGroupUtils.h"

#include <QtTest>

namespace {
// Joins the keys in list order, so one string comparison checks both which groups are there and
// how they are sorted.
QString keysOf(const TGroupList &AList)
{
    QStringList keys;
    for (const TGroup *g : AList)
        keys.append(QString::number(g->GroupID));
    return keys.join(QLatin1Char(','));
}
} // namespace

// Tests of GroupList and the helpers around it. Qt Test runs init before and cleanup after every
// test, and once per row for a slot with a _data partner, so each run gets a new GroupTestDb.
// Tests of sorting and parsing build their own lists beside the fixture's.
class TestGroupModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void seededGroupsAreLoadedInKeyOrder();
    void fullGroupNameJoinsParentWithTwoBackslashes();
    void storedOrderPutsListedGroupsFirst();
    void sortByOrdersText_data();
    void sortByOrdersText();
    void mergingAPartMovesItsKeysToTheEnd_data();
    void mergingAPartMovesItsKeysToTheEnd();
    void emptyPartIsNotSaved();
    void sortByGroupNamePutsOthersLast();
    void namesAreFoundWithoutRegardToCase();
    void categoryLines_data();
    void categoryLines();
    void insertUpdateAndReload();
    void newKeySkipsKeysStillUsedByRecords();
    void loadingWhileDisconnectedKeepsTheList();
    void deletingAGroupWithChildrenIsRefused();
    void deletingAGroupWithFriendsAsksTwoLines();
    void deletingAGroupWithoutRecordsAsksOneLine();
    void failedDeleteKeepsTheGroupAndSaysSo();
    void calcGroupNameFillsKnownGroupsOnly();
    void noticesGoInRegistrationOrder();

private:
    std::unique_ptr<GroupTestDb> db;
};

void TestGroupModel::init()
{
    db = std::make_unique<GroupTestDb>();
    QVERIFY(db->Ok());
}

void TestGroupModel::cleanup()
{
    // Must go before the next init: make_unique there builds the new database before the
    // assignment destroys the old one, and both would use the same globals.
    db.reset();
}

void TestGroupModel::seededGroupsAreLoadedInKeyOrder()
{
    QCOMPARE(GroupList->Count(), 8);
    QCOMPARE(keysOf(*GroupList), QStringLiteral("1,2,3,4,5,6,7,8"));
    QCOMPARE(GroupList->GetGroupName_ByGroupID(5), QStringLiteral("女方亲戚"));
    QCOMPARE(GroupList->Items(0)->CategoryName(), QStringLiteral("亲朋好友"));
    QCOMPARE(TGroupUtils::GetTableName_Group(), QStringLiteral("t_006_Group"));
    QVERIFY(!GroupList->Find_ByGroupID(0));
}

void TestGroupModel::fullGroupNameJoinsParentWithTwoBackslashes()
{
    QVERIFY(db->ClearGroups());
    QVERIFY(db->InsertGroup(1, QStringLiteral("男方"), 1, 0));
    QVERIFY(db->InsertGroup(2, QStringLiteral("同学"), 1, 1));
    // Parent 99 does not exist, so this group must fall back to its own name.
    QVERIFY(db->InsertGroup(3, QStringLiteral("孤儿"), 1, 99));
    const TGroup *child = GroupList->Find_ByGroupID(2);
    QVERIFY(child);
    // Each pair of backslashes in the literal is one character, so the name holds two of them; the
    // next check counts them.
    QCOMPARE(child->FullGroupName(), QStringLiteral("男方\\\\同学"));
    QCOMPARE(child->FullGroupName().count(QLatin1Char('\\')), 2);
    QCOMPARE(child->ParentGroupName(), QStringLiteral("男方"));
    QCOMPARE(child->Level(), 2);
    QCOMPARE(child->FirstGroupID(), 1);
    QCOMPARE(GroupList->GetFullGroupName_ByGroupID(1), QStringLiteral("男方"));
    QCOMPARE(GroupList->GetFullGroupName_ByGroupID(3), QStringLiteral("孤儿"));
    QCOMPARE(GroupList->Find_ByGroupID(1)->ParentGroupName(), QString());
    QVERIFY(TGroupUtils::IsFirstGroupAndHasChildren(1));
    QVERIFY(TGroupUtils::IsSecondGroup(2));
    QVERIFY(!TGroupUtils::IsFirstGroup(42));
}

void TestGroupModel::storedOrderPutsListedGroupsFirst()
{
    QVERIFY(db->ClearGroups());
    for (int id = 1; id <= 3; ++id)
        QVERIFY(db->InsertGroup(id, QStringLiteral("组%1").arg(id), 1, 0));
    // Group 2 is left out of the stored order, so it has to follow 3 and 1.
    QVERIFY(TLargeTextUtils::SaveToDB(1, QStringLiteral("GroupOrderText"), QStringLiteral("3,1")));
    std::unique_ptr<TGroupList> list = GroupList->PickList_ByCategoryID(1);
    list->Sort_ByLastOrdersText();
    QCOMPARE(keysOf(*list), QStringLiteral("3,1,2"));
    QCOMPARE(GroupList->GetOrderedGroupIDList_ByCategoryID(1), (QList<qint32> { 3, 1, 2 }));
    // The picked list does not own its groups.
    list.reset();
    QCOMPARE(GroupList->GetGroupName_ByGroupID(3), QStringLiteral("组3"));
}

void TestGroupModel::sortByOrdersText_data()
{
    QTest::addColumn<QString>("groups"); // key:category, in load order
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no order keeps load order") << "1:1,2:1,3:1,4:1"
                                               << ""
                                               << "1,2,3,4";
    // The order text ranks 1 first, but it has category 2, so 3 and 2 of category 1 precede it in
    // their listed order.
    QTest::newRow("category first") << "1:2,2:1,3:1"
                                    << "1,3,2"
                                    << "3,2,1";
    // The unlisted 1 and 3 come out as 3,1: load order is not kept among them once this order text
    // is given.
    QTest::newRow("listed before unlisted") << "1:1,2:1,3:1,4:1"
                                            << "4,2"
                                            << "4,2,3,1";
    // Key 2 stands at places 0 and 2; the first counts, otherwise the result would be 1,2,3.
    QTest::newRow("repeated keys keep first place") << "1:1,2:1,3:1"
                                                    << "2,1,2,3"
                                                    << "2,1,3";
    // x becomes 0, which is no group's key here, and the blanks around 2 are ignored; were that
    // entry lost, 2 would end up last.
    QTest::newRow("text entries read as 0") << "1:1,2:1,3:1"
                                            << "x,3, 2 ,1"
                                            << "3,2,1";
}

void TestGroupModel::sortByOrdersText()
{
    QFETCH(QString, groups);
    QFETCH(QString, order);
    QFETCH(QString, expected);
    TGroupList list;
    for (const QString &entry : groups.split(QLatin1Char(','))) {
        // For the entry 1:2 this makes a group with category 2 and key 1; the whole entry serves
        // as its name.
        auto *g = new TGroup(entry.section(QLatin1Char(':'), 1).toInt(), 0, entry);
        g->GroupID = entry.section(QLatin1Char(':'), 0, 0).toInt();
        list.Add(g);
    }
    list.Sort_ByOrdersText(order);
    QCOMPARE(keysOf(list), expected);
}

void TestGroupModel::mergingAPartMovesItsKeysToTheEnd_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("expected");
    // Both 2s and the 5 leave the stored text, giving 1,3, and the part is then appended: 1,3,2,5.
    QTest::newRow("edge case") << "1,2,3,5,2"
                               << "2,5"
                               << "1,3,2,5";
    QTest::newRow("nothing stored yet") << ""
                                        << "4,1"
                                        << "4,1";
    QTest::newRow("new keys appended") << "1,2"
                                       << "3"
                                       << "1,2,3";
    QTest::newRow("whole tree") << "8,7,1"
                                << "1,7,8"
                                << "1,7,8";
}

void TestGroupModel::mergingAPartMovesItsKeysToTheEnd()
{
    QFETCH(QString, stored);
    QFETCH(QString, part);
    QFETCH(QString, expected);
    // For the row with an empty text nothing is saved first, so the merge has to cope without an
    // order from the test.
    if (!stored.isEmpty())
        QVERIFY(TLargeTextUtils::SaveToDB(1, QStringLiteral("GroupOrderText"), stored));
    QVERIFY(TGroupOrderUtils::SaveGroupOrderText_MergePart(part));
    // The merge must rewrite row 1, not add a second one.
    QCOMPARE(db->ScalarInt(QStringLiteral("select count(*) from t_006_LargeText where LargeID=1")), 1);
    // New globals and a reopened file make sure the text read next comes from the database, not
    // from memory.
    QVERIFY(db->Restart());
    QCOMPARE(TGroupOrderUtils::ReadGroupOrderText(), expected);
}

void TestGroupModel::emptyPartIsNotSaved()
{
    QVERIFY(TLargeTextUtils::SaveToDB(1, QStringLiteral("GroupOrderText"), QStringLiteral("2,1")));
    // An empty part returns false and leaves the stored text alone; it does not mean that the
    // order is to be cleared.
    QVERIFY(!TGroupOrderUtils::SaveGroupOrderText_MergePart(QString()));
    QCOMPARE(TGroupOrderUtils::ReadGroupOrderText(), QStringLiteral("2,1"));
}

// Names beginning with 其他 or 其它 sort behind the other names, but only inside their category.
void TestGroupModel::sortByGroupNamePutsOthersLast()
{
    TGroupList list;
    const QStringList names { QStringLiteral("其他亲戚"), QStringLiteral("beta"), QStringLiteral("其它朋友"),
        QStringLiteral("Alpha"), QStringLiteral("gamma") };
    for (int i = 0; i < names.size(); ++i) {
        auto *g = new TGroup(1, 0, names.at(i));
        g->GroupID = i + 1;
        list.Add(g);
    }
    auto *other = new TGroup(0, 0, QStringLiteral("其它"));
    other->GroupID = 9;
    list.Add(other);
    list.Sort_ByGroupName();
    QStringList sorted;
    for (const TGroup *g : list)
        sorted.append(g->GroupName);
    QCOMPARE(
        sorted.mid(1, 3), (QStringList { QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma") }));
    QCOMPARE(sorted.first(), QStringLiteral("其它")); // category 0 before category 1
    // Which of the two 其 names comes first is left open; only their place at the end is checked.
    QVERIFY(sorted.at(4).startsWith(QStringLiteral("其")));
    QVERIFY(sorted.at(5).startsWith(QStringLiteral("其")));
}

void TestGroupModel::namesAreFoundWithoutRegardToCase()
{
    QVERIFY(db->ClearGroups());
    QVERIFY(db->InsertGroup(1, QStringLiteral("Classmates"), 1, 0));
    QVERIFY(db->InsertGroup(2, QStringLiteral("Work"), 1, 1));
    QVERIFY(db->InsertGroup(3, QStringLiteral("Work"), 2, 0));
    QCOMPARE(GroupList->Find_ByGroupName(1, QStringLiteral("CLASSMATES")), GroupList->Find_ByGroupID(1));
    QVERIFY(!GroupList->Find_ByGroupName(1, QStringLiteral("work"))); // only under parent 1
    // The third argument is the parent key; without it the search covers groups that have no
    // parent, which is how the next line finds group 3.
    QCOMPARE(GroupList->Find_ByGroupName(1, QStringLiteral("work"), 1), GroupList->Find_ByGroupID(2));
    QCOMPARE(GroupList->Find_ByGroupName(2, QStringLiteral("WORK")), GroupList->Find_ByGroupID(3));
    QVERIFY(!GroupList->Find_ByGroupName(1, QString(), 0));
    // The last argument is the key to leave out: group 1 does not clash with its own name, while
    // the same name checked for group 2 does.
    QVERIFY(!GroupList->IsExist_ByGroupName_ExcludeSelf(1, QStringLiteral("classmates"), 0, 1));
    QVERIFY(GroupList->IsExist_ByGroupName_ExcludeSelf(1, QStringLiteral("classmates"), 0, 2));
}

void TestGroupModel::categoryLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::newRow("book") << "1,t_006_RedPacket_Friend,亲朋好友" << 1 << "t_006_RedPacket_Friend"
                          << "亲朋好友";
    // a1 is no number, so the key is 0 and ReadOneLine returns false, yet table and name are still
    // filled.
    QTest::newRow("letter first") << "a1,t_x,名" << 0 << "t_x"
                                  << "名";
    QTest::newRow("number only") << " 7 " << 7 << ""
                                 << "";
}

void TestGroupModel::categoryLines()
{
    QFETCH(QString, line);
    QFETCH(int, id);
    QFETCH(QString, table);
    QFETCH(QString, name);
    TGroupCategoryConfig c;
    QCOMPARE(c.ReadOneLine(line), id > 0);
    QCOMPARE(c.CategoryID, id);
    QCOMPARE(c.TableName, table);
    QCOMPARE(c.CategoryName, name);

    TGroupCategoryConfigList list;
    // Blank and empty lines make no entry, and the question marks must not reach the key or the
    // name.
    list.ReadFromConfigStrings({ QStringLiteral("  "), QStringLiteral("?") + line + QStringLiteral(" ?"), QString() });
    // Also 1 for the row with key 0: a line for which ReadOneLine returns false is still kept in
    // the list.
    QCOMPARE(list.Count(), 1);
    QCOMPARE(list.GetTableName_ByCategoryID(id), table);
    QCOMPARE(list.GetCategoryName_ByCategoryID(id), name);
    QCOMPARE(list.GetCategoryName_ByCategoryID(id + 100), QString());
}

void TestGroupModel::insertUpdateAndReload()
{
    TGroup g(1, 0, QStringLiteral("新组"));
    QVERIFY(g.DB_Insert());
    // The database starts with keys 1 to 8, so the first insert takes 9 and writes it back into
    // the object.
    QCOMPARE(g.GroupID, 9);
    g.GroupName = QStringLiteral("改名");
    g.ParentGroupID = 2;
    QVERIFY(g.DB_Update());
    TGroup read;
    QVERIFY(read.DB_LoadByID(9));
    QCOMPARE(read.GroupName, QStringLiteral("改名"));
    QCOMPARE(read.ParentGroupID, 2);
    QCOMPARE(read.CategoryID, 1);
    QVERIFY(!read.DB_LoadByID(77));
    QCOMPARE(TGroupUtils::DB_InsertGroup(1, QStringLiteral("再一个")), 10);
    QVERIFY(g.DB_Delete());
    QVERIFY(!read.DB_Reload());
}

void TestGroupModel::newKeySkipsKeysStillUsedByRecords()
{
    // A friend still filed under the deleted group 12 must not land in a new group.
    QVERIFY(db->InsertFriend(1, 12, QStringLiteral("张三")));
    // The highest group key is 8, but the friend table holds 12, so the next key is 12 + 1 = 13.
    QCOMPARE(TGroupUtils::DB_GetNextGroupID(1), 13);
    // Only the group table counts here: 8 + 1 = 9.
    QCOMPARE(TGroupUtils::DB_GetNextGroupID(5), 9); // a category without a table
    TGroup g(1, 0, QStringLiteral("新组"));
    QVERIFY(g.DB_Insert());
    QCOMPARE(g.GroupID, 13);
}

void TestGroupModel::loadingWhileDisconnectedKeepsTheList()
{
    AnyDB->CloseConnection();
    // The load has to fail without emptying the list first; a lost connection must not make the
    // groups vanish.
    QVERIFY(!GroupList->LoadRecords_All());
    QCOMPARE(GroupList->Count(), 8);
}

void TestGroupModel::deletingAGroupWithChildrenIsRefused()
{
    QVERIFY(db->InsertGroup(20, QStringLiteral("子一"), 1, 1));
    QVERIFY(db->InsertGroup(21, QStringLiteral("子二"), 1, 1));
    MsgBoxRecorder boxes;
    QVERIFY(!TGroupUtils::TryDeleteGroup(nullptr, 1));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("【男方亲戚】下面还有2个子组，请先删除子组！"));
    QCOMPARE(boxes.Last().flag, 16);
    QVERIFY(GroupList->Find_ByGroupID(1));
    QCOMPARE(db->ScalarInt(QStringLiteral("select count(*) from t_006_Group where GroupID=1")), 1);
    // An unknown key is refused without a box, so the count stays at 1.
    QVERIFY(!TGroupUtils::TryDeleteGroup(nullptr, 999));
    QCOMPARE(boxes.Count(), 1);
}

void TestGroupModel::deletingAGroupWithFriendsAsksTwoLines()
{
    QVERIFY(db->InsertFriend(1, 2, QStringLiteral("张三")));
    QVERIFY(db->InsertFriend(2, 2, QStringLiteral("李四")));
    // Belongs to another group, so it must not raise the count of 2 in the message.
    QVERIFY(db->InsertFriend(3, 3, QStringLiteral("王五")));
    MsgBoxRecorder boxes;
    // After the answer 7 nothing is deleted; the answer 6 below lets the delete go ahead.
    boxes.QueueAnswer(7);
    QVERIFY(!TGroupUtils::TryDeleteGroup(nullptr, 2));
    QCOMPARE(boxes.Last().flag, 36);
    QCOMPARE(boxes.Last().text,
        QStringLiteral("真的要删除分组【男方同学】吗？\n\n"
                       "该分组下面还有2条亲朋好友记录，删除分组之后，这些记录只会显示在[全部亲朋好友]中！"));
    QVERIFY(GroupList->Find_ByGroupID(2));

    boxes.QueueAnswer(6);
    QVERIFY(TGroupUtils::TryDeleteGroup(nullptr, 2));
    QVERIFY(!GroupList->Find_ByGroupID(2));
    QCOMPARE(GroupList->Count(), 7);
    QCOMPARE(db->ScalarInt(QStringLiteral("select count(*) from t_006_Group where GroupID=2")), 0);
    // The friends keep the key of their deleted group.
    QCOMPARE(db->ScalarInt(QStringLiteral("select count(*) from t_006_RedPacket_Friend where GroupID=2")), 2);
}

void TestGroupModel::deletingAGroupWithoutRecordsAsksOneLine()
{
    MsgBoxRecorder boxes;
    // No answer is queued; the recorder's own reply lets the delete go on.
    QVERIFY(TGroupUtils::TryDeleteGroup(nullptr, 4));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("真的要删除分组【男方朋友】吗？"));
    QVERIFY(!GroupList->Find_ByGroupID(4));
}

void TestGroupModel::failedDeleteKeepsTheGroupAndSaysSo()
{
    MsgBoxRecorder boxes;
    AnyDB->CloseConnection(); // the database went away after the list was loaded
    QVERIFY(!TGroupUtils::TryDeleteGroup(nullptr, 4));
    QCOMPARE(boxes.Count(), 2);
    QCOMPARE(boxes.Last().text, QStringLiteral("删除分组失败，请重试！"));
    QCOMPARE(boxes.Last().flag, 16);
    // The list may drop a group only after the database has deleted it, or the two would differ.
    QVERIFY(GroupList->Find_ByGroupID(4));
}

void TestGroupModel::calcGroupNameFillsKnownGroupsOnly()
{
    QVERIFY(db->InsertFriend(1, 3, QStringLiteral("张三")));
    QVERIFY(db->InsertFriend(2, 55, QStringLiteral("李四")));
    TDbDataSet ds;
    ds.AddCalcField(QStringLiteral("Calc_GroupName"), TFieldType::ftString, 50);
    // The calculated field and this handler are set up before opening, so they are in place when
    // the rows are read.
    ds.OnCalcFields = [](TDbDataSet *D) { TGroupDataSet::Calc_GroupName(D); };
    AnyDB->ClearSqlTextAndParams();
    QVERIFY(AnyDB->OpenDataSet(&ds, QStringLiteral("select * from t_006_RedPacket_Friend order by FriendID")));
    QCOMPARE(ds.RecordCount(), 2);
    ds.First();
    QCOMPARE(ds.FieldValue(QStringLiteral("Calc_GroupName")).toString(), QStringLiteral("男方同事"));
    ds.Next();
    QCOMPARE(ds.FieldValue(QStringLiteral("Calc_GroupName")).toString(), QString());
}

namespace {
// Writes each notice to a shared log as name:event, for example a:add5, so one list shows who was
// told what and in which order. Log and LeaveFrom are borrowed and must outlive the notices.
struct RecordingNotice : IGroupNotice
{
    QString Name;
    QStringList *Log = nullptr;
    TGroupNoticeList *LeaveFrom = nullptr; // leaves on its first notice
    void Note(const QString &AWhat)
    {
        Log->append(Name + QLatin1Char(':') + AWhat);
        // Logged first, then removed, while the list is still going through its items; the list
        // has to bear that without passing over the next one.
        if (LeaveFrom)
            LeaveFrom->TryRemoveItem(this);
    }
    void DoNotice_AddGroup(int AGroupID) override { Note(QStringLiteral("add%1").arg(AGroupID)); }
    void DoNotice_DeleteGroup(int AGroupID) override { Note(QStringLiteral("del%1").arg(AGroupID)); }
    void DoNotice_RefreshAllGroups() override { Note(QStringLiteral("refresh")); }
};
} // namespace

void TestGroupModel::noticesGoInRegistrationOrder()
{
    QStringList log;
    TGroupNoticeList list;
    RecordingNotice a, b, c;
    a.Name = QStringLiteral("a");
    b.Name = QStringLiteral("b");
    c.Name = QStringLiteral("c");
    a.Log = b.Log = c.Log = &log;
    b.LeaveFrom = &list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    // A second Add of the same object has no effect: a:add5 appears once in the log.
    list.Add(&a);
    list.Notify_AddGroup(5);
    // b left during the add notice, so only a and c hear of this one.
    list.Notify_DeleteGroup(6);
    QVERIFY(list.TryRemoveItem(&c));
    QVERIFY(!list.TryRemoveItem(&c));
    list.Notify_RefreshAllGroups();
    QCOMPARE(log,
        (QStringList { QStringLiteral("a:add5"), QStringLiteral("b:add5"), QStringLiteral("c:add5"),
            QStringLiteral("a:del6"), QStringLiteral("c:del6"), QStringLiteral("a:refresh") }));
}

// Runs without a GUI application; MsgBoxRecorder takes the message boxes. The moc file below is
// included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestGroupModel)
#include "test_groupmodel.moc"
