// Comboboxes filled from statements of a real embedded database.
#include "gui/views/TDbComboBoxFill.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"

#include "TestDatabase.h"

#include <QComboBox>
#include <QtTest>

class TestDbComboBoxFill : public QObject
{
    Q_OBJECT

private slots:
    void fillers();
};

void TestDbComboBoxFill::fillers()
{
    TestDatabase database;
    QVERIFY(database.IsOpen());
    TAnyDB_Firedac_Firebird *db = database.Db();
    QComboBox cbo;
    // The ID goes into the item data and the name into the text, and the first item becomes
    // current. With eight groups ordered by ID, index 7 holds group 8.
    QCOMPARE(TDbComboBoxFill::DoSelect_FillComboBox_ID_Text(
                 db, QStringLiteral("select GroupID, GroupName from t_006_Group order by GroupID"), &cbo),
        8);
    QCOMPARE(cbo.currentIndex(), 0);
    QCOMPARE(cbo.itemData(7).toInt(), 8);
    QCOMPARE(cbo.itemText(7), QStringLiteral("女方朋友"));
    // The old eight items are gone, since the single row lands at index 0. The text is the name
    // followed by the prefix and the ID in brackets, here "G" and 3.
    QCOMPARE(
        TDbComboBoxFill::DoSelect_FillComboBox_ID_TextID(db,
            QStringLiteral("select GroupID, GroupName from t_006_Group where GroupID=3"), &cbo, QStringLiteral("G")),
        1);
    QCOMPARE(cbo.itemText(0), QStringLiteral("男方同事 (G3)"));
    cbo.clear();
    cbo.addItem(QStringLiteral("男方同事"));
    // The name of group 3 is already in the box and must not appear twice. The last call, with
    // false, keeps these 2 items and adds all 8 groups, so the returned 10 counts the whole box.
    QCOMPARE(TDbComboBoxFill::DoSelect_FillComboBox_NoRepeat(
                 db, QStringLiteral("select GroupName from t_006_Group where GroupID in (2,3)"), &cbo),
        2);
    QCOMPARE(
        TDbComboBoxFill::DoSelect_FillComboBox(db, QStringLiteral("select GroupName from t_006_Group"), &cbo, false),
        10);
}

QTEST_MAIN(TestDbComboBoxFill)
#include "test_dbcomboboxfill.moc"
