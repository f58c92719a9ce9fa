/*
 * Runs a small list-and-edit form against a real test database and checks the switch between its
 * list and detail panels. For each test init() creates a database with two rows and a form on it,
 * and cleanup() removes both. Tests click the form's own buttons, then compare the visible panel,
 * the window title and the stored rows. Stored values are read through the database object rather
 * than the form, so they show what was really written. Message boxes are caught by a
 * MsgBoxRecorder that must exist before the click that raises them.
 */
#include "MsgBoxRecorder.h"
#include "ViewsTestDatabase.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/util/TProcedure.h"
#include "gui/views/TBaseFormEdit.h"
#include "gui/views/TDBEdit.h"
#include "gui/views/TDataSetTranslator.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
// Supplies what TBaseFormEdit leaves to its descendants: a bound edit, the grid captions, the
// query for the list and the key of a new record.
class TFormEditTest : public TBaseFormEdit
{
public:
    TFormEditTest()
    {
        // Without this, closing the form would schedule its deletion and cleanup() would delete it
        // a second time.
        setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
        PageControlDetail->setTabText(0, QStringLiteral("测试"));
        edtName = new TDBEdit(SheetEdit);
        edtName->setGeometry(10, 10, 150, 22);
        edtName->SetDataSource(DataSource1);
        edtName->SetDataField(QStringLiteral("ItemName"));
        // Names the control that gets the focus when the edit panel opens.
        // addSavesAndReturnsToList waits for exactly that.
        FActiveControl = edtName;
        DataSetTranslator1->LangStrings1 = { "ITEMID,编号,6,left", "ITEMNAME,名称,10,left" };
    }
    bool LoadFails = false;
    TDBEdit *edtName;

protected:
    bool Sub_LoadRecords() override
    {
        if (LoadFails)
            return false;
        // The order is fixed because tests address rows by position: row 0 is ItemID 1 and row 1
        // is ItemID 2.
        return AnyDB->OpenDataSet(FDQuery1, QStringLiteral("select * from t_006_ViewTest order by ItemID"));
    }
    bool Sub_SaveRecord() override
    {
        // Only a new record gets a key. A modified one keeps its ItemID, otherwise the change
        // would land under another key.
        if (FCommand == ecAdd)
            FDQuery1->FieldByName(QStringLiteral("ItemID"))
                ->SetAsInteger(AnyDB->GetNextKeyID(QStringLiteral("t_006_ViewTest"), QStringLiteral("ItemID")));
        return true;
    }
};

// A missing label and an empty one both give an empty string, so callers can wait for a hint to
// vanish without caring how it is removed.
QString hintText(QWidget *AForm)
{
    auto *label = AForm->findChild<QLabel *>(QStringLiteral("lblHintText"));
    return label ? label->text() : QString();
}
} // namespace

class TestBaseFormEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheList();
    void addSavesAndReturnsToList();
    void addCancelledReturnsToRow();
    void saveFailureKeepsEditPanel();
    void modifyByDoubleClick();
    void deleteAsks();
    void hintsWhenNotReady();
    void closeWhileEditingCancels();

private:
    void showForm();
    ViewsTestDatabase *FDb = nullptr;
    TFormEditTest *FForm = nullptr;
};

void TestBaseFormEdit::init()
{
    FDb = new ViewsTestDatabase;
    QVERIFY(FDb->IsOpen());
    FDb->Exec(QStringLiteral("insert into t_006_ViewTest (ItemID, ItemName) values (1, 'Zhang')"));
    FDb->Exec(QStringLiteral("insert into t_006_ViewTest (ItemID, ItemName) values (2, 'Li')"));
    // Creating the form does not load the list yet: hintsWhenNotReady empties the table after this
    // point and still expects a count of 0 once the form is shown.
    FForm = new TFormEditTest;
}

void TestBaseFormEdit::cleanup()
{
    // The form goes first because its dataset still works on the database.
    delete FForm;
    delete FDb;
}

void TestBaseFormEdit::showForm()
{
    FForm->show();
    FForm->activateWindow();
    // Focus checks such as hasFocus() hold only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(FForm));
}

void TestBaseFormEdit::showsTheList()
{
    showForm();
    QVERIFY(FForm->layoutList->isVisible());
    QVERIFY(!FForm->layoutDetail->isVisible());
    // The title is the tab text set in the constructor followed by the record count.
    QCOMPARE(FForm->windowTitle(), QStringLiteral("测试 [共2条记录]"));
    QCOMPARE(FForm->DBGridEh1->model()->columnCount(), 2);
    QCOMPARE(FForm->DBGridEh1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
    QCOMPARE(FForm->DBGridEh1->model()->index(1, 1).data().toString(), QStringLiteral("Li"));
    QCOMPARE(FForm->size(), QSize(610, 430)); // list panel + 10, + 30
    QVERIFY(FForm->DBGridEh1->hasFocus());
}

void TestBaseFormEdit::addSavesAndReturnsToList()
{
    showForm();
    QTest::mouseClick(FForm->btnAdd, Qt::LeftButton);
    QVERIFY(FForm->layoutDetail->isVisible());
    QCOMPARE(FForm->windowTitle(), QStringLiteral("测试 [增加]"));
    QCOMPARE(FForm->size(), QSize(430, 330));
    QTRY_VERIFY(FForm->edtName->hasFocus());
    QTest::keyClicks(FForm->edtName, QStringLiteral("Wang"));
    QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    QVERIFY(FForm->layoutList->isVisible());
    QCOMPARE(FForm->windowTitle(), QStringLiteral("测试 [共3条记录]"));
    // With keys 1 and 2 present, the next key handed out is 3.
    QCOMPARE(FDb->Scalar(QStringLiteral("select ItemName from t_006_ViewTest where ItemID=3")).toString(),
        QStringLiteral("Wang"));
}

void TestBaseFormEdit::addCancelledReturnsToRow()
{
    showForm();
    // Adding moves the dataset off its current row, so a known row is chosen first to prove that
    // Cancel comes back to it.
    FForm->FDataSet()->Locate(QStringLiteral("ItemID"), 1);
    QTest::mouseClick(FForm->btnAdd, Qt::LeftButton);
    QTest::keyClicks(FForm->edtName, QStringLiteral("Wang"));
    QTest::mouseClick(FForm->btnCancel, Qt::LeftButton);
    QVERIFY(FForm->layoutList->isVisible());
    QCOMPARE(FForm->FDataSet()->FieldByName(QStringLiteral("ItemID"))->AsInteger(), 1);
    QCOMPARE(FForm->FDataSet()->RecordCount(), 2);
    QCOMPARE(FDb->Scalar(QStringLiteral("select count(*) from t_006_ViewTest")).toInt(), 2);
}

void TestBaseFormEdit::saveFailureKeepsEditPanel()
{
    MsgBoxRecorder boxes;
    showForm();
    QTest::mouseClick(FForm->btnAdd, Qt::LeftButton);
    QTest::keyClicks(FForm->edtName, QStringLiteral("Li")); // taken
    QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().caption, QStringLiteral("保存失败"));
    QCOMPARE(boxes.Last().flag, 16);
    QVERIFY(boxes.Last().text.startsWith(QStringLiteral("保存失败，提示内容如下：\n")));
    // After a failed save the panel and the typed text must stay, so the user can correct the
    // entry instead of typing it again.
    QVERIFY(FForm->layoutDetail->isVisible());
    QCOMPARE(FForm->edtName->text(), QStringLiteral("Li"));
}

void TestBaseFormEdit::modifyByDoubleClick()
{
    showForm();
    QTableView *grid = FForm->DBGridEh1;
    // visualRect() is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the grid.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(FForm->layoutDetail->isVisible());
    QCOMPARE(FForm->windowTitle(), QStringLiteral("测试 [修改]"));
    QCOMPARE(FForm->edtName->text(), QStringLiteral("Li"));
    // The typed text is added to the existing value, Li + Si = LiSi. This also shows that the old
    // text was not left selected, as typing would then have replaced it.
    QTest::keyClicks(FForm->edtName, QStringLiteral("Si"));
    QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    QCOMPARE(FDb->Scalar(QStringLiteral("select ItemName from t_006_ViewTest where ItemID=2")).toString(),
        QStringLiteral("LiSi"));
}

void TestBaseFormEdit::deleteAsks()
{
    MsgBoxRecorder boxes;
    showForm();
    FForm->FDataSet()->Locate(QStringLiteral("ItemID"), 2);
    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    boxes.QueueAnswer(ID_NO);
    QTest::mouseClick(FForm->btnDelete, Qt::LeftButton);
    QCOMPARE(boxes.Last().text, QStringLiteral("真的要删除吗？"));
    QCOMPARE(boxes.Last().flag, 52);
    QVERIFY(boxes.Last().caption.isEmpty());
    // Answering No must leave both rows. The second round answers Yes and leaves one.
    QCOMPARE(FForm->FDataSet()->RecordCount(), 2);
    boxes.QueueAnswer(ID_YES);
    QTest::mouseClick(FForm->btnDelete, Qt::LeftButton);
    QCOMPARE(FForm->windowTitle(), QStringLiteral("测试 [共1条记录]"));
    QCOMPARE(FDb->Scalar(QStringLiteral("select count(*) from t_006_ViewTest where ItemID=2")).toInt(), 0);
}

void TestBaseFormEdit::hintsWhenNotReady()
{
    FDb->Exec(QStringLiteral("delete from t_006_ViewTest"));
    showForm();
    QCOMPARE(FForm->windowTitle(), QStringLiteral("测试 [共0条记录]"));
    QTest::mouseClick(FForm->btnModify, Qt::LeftButton);
    QCOMPARE(hintText(FForm), QStringLiteral("一条记录也没有！"));
    QVERIFY(FForm->layoutList->isVisible());
    // The first hint has to be gone before the next one is provoked, so the later check cannot
    // read the old text.
    QTRY_VERIFY_WITH_TIMEOUT(hintText(FForm).isEmpty(), 3000); // gone after 1.5 s
    FForm->FDataSet()->Close();
    QTest::mouseClick(FForm->btnAdd, Qt::LeftButton);
    QCOMPARE(hintText(FForm), QStringLiteral("未打开数据集DataSet！"));
    QVERIFY(FForm->layoutList->isVisible());
    // Closing the dataset does not refresh the title, so it is done by hand. A closed dataset is
    // shown as -1, which sets it apart from an empty one with 0.
    FForm->DisplayTitle_RecordCount();
    QCOMPARE(FForm->windowTitle(), QStringLiteral("测试 [共-1条记录]"));
}

void TestBaseFormEdit::closeWhileEditingCancels()
{
    showForm();
    QTest::mouseClick(FForm->btnModify, Qt::LeftButton);
    QTest::keyClicks(FForm->edtName, QStringLiteral("xx"));
    // The first close request only cancels the edit and returns to the list. It is refused, so the
    // window stays until a second request arrives with no edit open.
    QVERIFY(!FForm->close());
    QVERIFY(FForm->isVisible());
    QVERIFY(FForm->layoutList->isVisible());
    QVERIFY(!FForm->FDataSet()->IsEditing());
    // The "xx" typed into the first row must not have reached the table.
    QCOMPARE(FDb->Scalar(QStringLiteral("select ItemName from t_006_ViewTest where ItemID=1")).toString(),
        QStringLiteral("Zhang"));
    QVERIFY(FForm->close());
}

QTEST_MAIN(TestBaseFormEdit)
#include "test_baseformedit.moc"
