// The group picker on real widgets over a real book database.
#include "GroupTestDb.h"
#include "GroupUiTestKit.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"

#include "core/groups/TGroupList.h"
#include "core/groups/TGroupNoticeList.h"
#include "core/groups/TGroupOrderUtils.h"
#include "core/groups/TGroupUtils.h"
#include "gui/groups/TFrameGroupComboBox.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

using namespace GroupUiTestKit;

namespace {
// One "text=key" string per entry, with the indent kept: "  堂亲=12" is a second-level group.
QStringList entries(const TFrameGroupComboBox &APicker)
{
    QStringList out;
    for (int i = 0; i < APicker.cbo->count(); ++i)
        out.append(QStringLiteral("%1=%2").arg(APicker.cbo->itemText(i)).arg(APicker.cbo->itemData(i).toInt()));
    return out;
}
} // namespace

// Most checks go by group key, which the combo box holds as item data, because the text of a
// second-level entry carries an indent and the positions follow the stored order.
class TestGroupPicker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsGroupsInStoredOrderWithChildrenIndented();
    void leavesOutChildrenOfAParentOfAnotherCategory();
    void currentGroupID();
    void factoryPlacesThePickerBesideTheLabel();
    void newGroupButton_data();
    void newGroupButton();
    void followsGroupsChangedElsewhere();

private:
    std::unique_ptr<GroupTestDb> db;
};

// Leaves 1, 2 and 3 on the first level and puts 11 under 1 and 12 under 3. That makes 5 entries,
// and the next new group gets the key 13.
void TestGroupPicker::init()
{
    db = std::make_unique<GroupTestDb>();
    QVERIFY(db->Ok());
    QVERIFY(db->Exec({ QStringLiteral("delete from t_006_Group where GroupID>3") }));
    QVERIFY(db->InsertGroup(11, QStringLiteral("表亲"), 1, 1));
    QVERIFY(db->InsertGroup(12, QStringLiteral("堂亲"), 1, 3));
}

void TestGroupPicker::cleanup()
{
    db.reset();
}

void TestGroupPicker::listsGroupsInStoredOrderWithChildrenIndented()
{
    // Saved before the picker is filled. The text names first-level groups only, and each child
    // still has to follow its own parent: 3, 12, 1, 11, 2.
    QVERIFY(TGroupOrderUtils::SaveGroupOrderText_MergePart(QStringLiteral("3,1,2")));
    TFrameGroupComboBox picker;
    picker.SetCategoryID(1);
    QCOMPARE(entries(picker),
        (QStringList { QStringLiteral("男方同事=3"), QStringLiteral("  堂亲=12"), QStringLiteral("男方亲戚=1"),
            QStringLiteral("  表亲=11"), QStringLiteral("男方同学=2") }));
    // Filling the list selects its first entry, here group 3. A category without groups gives an
    // empty list and the key 0.
    QCOMPARE(picker.CurrentGroupID(), 3);
    picker.SetCategoryID(2);
    QCOMPARE(picker.cbo->count(), 0);
    QCOMPARE(picker.CurrentGroupID(), 0);
}

// Group 21 claims category 1 but hangs under 20, which belongs to category 2. Neither may be
// listed, so the 5 entries from init() remain.
void TestGroupPicker::leavesOutChildrenOfAParentOfAnotherCategory()
{
    QVERIFY(db->InsertGroup(20, QStringLiteral("别类"), 2, 0));
    QVERIFY(db->InsertGroup(21, QStringLiteral("错挂"), 1, 20));
    TFrameGroupComboBox picker;
    picker.SetCategoryID(1);
    QVERIFY(picker.cbo->findData(21) < 0);
    QVERIFY(picker.cbo->findData(20) < 0);
    QCOMPARE(picker.cbo->count(), 5);
    // A parent key below 0 also means first level.
    QVERIFY(db->InsertGroup(22, QStringLiteral("旧数据"), 1, -1));
    // Filled again by hand to take in the new record. Its text must have no indent, as for any
    // first-level group.
    picker.FillCbo();
    QCOMPARE(picker.cbo->itemText(picker.cbo->findData(22)), QStringLiteral("旧数据"));
}

// Selecting works by key. The current text keeps the two blanks of the indent, so code that needs
// the bare name must trim it.
void TestGroupPicker::currentGroupID()
{
    TFrameGroupComboBox picker;
    picker.SetCategoryID(1);
    picker.SetCurrentGroupID(11);
    QCOMPARE(picker.cbo->currentText(), QStringLiteral("  表亲"));
    QCOMPARE(picker.CurrentGroupID(), 11);
    picker.SetCurrentGroupID(99); // unknown: nothing is selected, so no group is proposed by accident
    QCOMPARE(picker.CurrentGroupID(), 0);
    QCOMPARE(picker.cbo->currentIndex(), -1);
}

// The left edge and the default width come from the edit, the vertical position from the label.
void TestGroupPicker::factoryPlacesThePickerBesideTheLabel()
{
    QWidget dialog;
    dialog.resize(443, 299);
    auto *label = new QLabel(QStringLiteral("分组"), &dialog);
    label->setGeometry(36, 52, 24, 12);
    auto *edit = new QLineEdit(&dialog);
    edit->setGeometry(68, 20, 293, 21);
    // Placed while the dialog is being built, before it is shown.
    TFrameGroupComboBox *picker = TFrameGroupComboBoxFactory::CreateAt(label, edit);
    QVERIFY(picker);
    QCOMPARE(picker->cbo->width(), 293);
    dialog.show();
    // Measured before and after show(), because showing a widget activates its layout and could
    // change the width set earlier.
    QCOMPARE(picker->cbo->width(), 293);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->parentWidget(), &dialog);
    QCOMPARE(picker->x(), 68);
    // Centres the 22 pixel high picker on the 12 pixel high label: 52 - (22 - 12) / 2 = 47.
    QCOMPARE(picker->y(), 52 - (22 - 12) / 2);
    QCOMPARE(picker->height(), 22);
    QCOMPARE(picker->ComboWidth(), 293);
    QCOMPARE(picker->btnNew->width(), 61);
    QVERIFY(picker->btnNew->x() >= picker->cbo->x() + picker->cbo->width());
    QCOMPARE(picker->btnNew->text(), QStringLiteral("新建分组"));

    // A width passed in replaces the 293 of the edit, while the left edge still comes from the
    // edit.
    TFrameGroupComboBox *narrow = TFrameGroupComboBoxFactory::CreateAt(label, edit, 150);
    QCOMPARE(narrow->x(), 68);
    QCOMPARE(narrow->ComboWidth(), 150);
}

// Ctrl asks for a second-level group. With 11 selected the parent is 1, the parent of 11; with 3
// selected it is 3 itself; with no selection the new group goes to the first level.
void TestGroupPicker::newGroupButton_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("selected"); // 0: an empty list
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("parent");
    QTest::newRow("plain click") << false << 11 << "增加亲朋好友分组" << 0;
    QTest::newRow("ctrl on a second-level entry") << true << 11 << "增加亲朋好友分组（二级分组）" << 1;
    QTest::newRow("ctrl on a first-level entry") << true << 3 << "增加亲朋好友分组（二级分组）" << 3;
    QTest::newRow("ctrl without a selection") << true << 0 << "增加亲朋好友分组" << 0;
}

void TestGroupPicker::newGroupButton()
{
    QFETCH(bool, ctrl);
    QFETCH(int, selected);
    QFETCH(QString, caption);
    QFETCH(int, parent);
    QWidget host;
    TFrameGroupComboBox *picker = new TFrameGroupComboBox(&host);
    host.show();
    picker->SetCategoryID(1);
    if (selected)
        picker->SetCurrentGroupID(selected);
    else
        picker->cbo->setCurrentIndex(-1);
    QString shown;
    ModalAnswer answer([&shown](QDialog *d) {
        shown = d->windowTitle();
        TypeNameAndOK(d, QStringLiteral("新朋友"));
    });
    QTest::mouseClick(picker->btnNew, Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    // Wait() is used so that the test does not depend on the dialog having run inside the click.
    QVERIFY(answer.Wait());
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown, caption);
    QCOMPARE(picker->CurrentGroupID(), 13);
    // Trimmed because the new entry is indented in the rows that create a second-level group.
    QCOMPARE(picker->cbo->currentText().trimmed(), QStringLiteral("新朋友"));
    QCOMPARE(db->ScalarInt(QStringLiteral("select ParentGroupID from t_006_Group where GroupID=13")), parent);
}

// The picker never gets a direct call after its setup. It has to follow the changes made through
// the tree and keep its own selection, group 2, each time.
void TestGroupPicker::followsGroupsChangedElsewhere()
{
    TFrameGroupComboBox picker;
    picker.SetCategoryID(1);
    picker.SetCurrentGroupID(2);
    TreeHost host; // a tree open in another module
    ModalAnswer added([](QDialog *d) { TypeNameAndOK(d, QStringLiteral("同乡")); });
    host.Tree->ActionGroup_Add->trigger();
    QVERIFY(added.Answered());
    QVERIFY(picker.cbo->findData(13) >= 0);
    QCOMPARE(picker.CurrentGroupID(), 2);

    // The tree has selected the new group 13 by itself, so renaming and deleting act on it without
    // another selection.
    ModalAnswer renamed([](QDialog *d) { TypeNameAndOK(d, QStringLiteral("老乡")); });
    host.Tree->ActionGroup_Modify->trigger();
    QVERIFY(renamed.Answered());
    QCOMPARE(picker.cbo->itemText(picker.cbo->findData(13)), QStringLiteral("老乡"));

    // Must exist before the delete is triggered, as deleting asks for confirmation. By default it
    // answers Yes.
    MsgBoxRecorder boxes;
    host.Tree->ActionGroup_Delete->trigger();
    QVERIFY(picker.cbo->findData(13) < 0);
    QCOMPARE(picker.CurrentGroupID(), 2);
}

QTEST_MAIN(TestGroupPicker)
#include "test_grouppicker.moc"
