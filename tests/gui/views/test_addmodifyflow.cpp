/*
 * Drives an add/modify dialog over a test table by typing, pasting and clicking, then compares
 * fields, rows, message boxes and hints. Opening the dataset fills the bound controls; an edit
 * goes from the control through its data link into the field, and OK posts the row. ExecForAdd and
 * ExecForModify return only after the dialog has closed, so a ModalAnswer with the user's actions
 * has to exist before the call. Other tests just show the dialog and click its buttons directly.
 */
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "UserTyping.h"
#include "ViewsTestDatabase.h"
#include "ViewsTestUtils.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "gui/views/TBaseDlgOKCancel_ForAddModify.h"
#include "gui/views/TDBComboBox.h"
#include "gui/views/TDBDateTimePicker.h"
#include "gui/views/TDBEdit.h"
#include "gui/views/TDBIDComboBox.h"
#include "gui/views/TDBMemo.h"
#include "gui/views/TFieldDataLink.h"

#include "gui/views/THintPanel.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QString kTable = QStringLiteral("t_006_ViewTest");

// An add/modify dialog over the test table, the way the book's dialogs are built.
class TDlgViewTest : public TBaseDlgOKCancel_ForAddModify
{
public:
    // Builds the bound controls by hand. They get their data source and field name here, while no
    // dataset is open; they take up values and limits only when one of the Init methods opens it.
    explicit TDlgViewTest(QWidget *AOwner = nullptr)
        : TBaseDlgOKCancel_ForAddModify(AOwner)
    {
        // One title for both uses: the part before the first slash shows when adding, the second
        // when modifying.
        setWindowTitle(QStringLiteral("添加记录/修改记录/Icon"));
        edtName = new TDBEdit(ClientArea());
        edtName->setObjectName(QStringLiteral("edtName"));
        edtName->setGeometry(20, 20, 150, 22);
        edtName->SetDataSource(DataSource1);
        edtName->SetDataField(QStringLiteral("ItemName"));
        // Bound to FriendID like cbbFriend, so both controls show and write the same field. The
        // Amount column has no control.
        edtAmount = new TDBEdit(ClientArea());
        edtAmount->setGeometry(200, 20, 100, 22);
        edtAmount->SetDataSource(DataSource1);
        edtAmount->SetDataField(QStringLiteral("FriendID")); // an integer field typed by hand
        dtpInDate = new TDBDateTimePicker(ClientArea());
        dtpInDate->setGeometry(20, 50, 150, 22);
        dtpInDate->SetDataSource(DataSource1);
        dtpInDate->SetDataField(QStringLiteral("InDate"));
        cbbFriend = new TDBIDComboBox(ClientArea());
        cbbFriend->setGeometry(20, 80, 150, 22);
        // Each item pairs a text with a key, and the key is what the field stores: 李四 writes 2.
        cbbFriend->SetItems(
            { { QStringLiteral("张三"), 1 }, { QStringLiteral("李四"), 2 }, { QStringLiteral("王五"), 3 } });
        cbbFriend->SetDataSource(DataSource1);
        cbbFriend->SetDataField(QStringLiteral("FriendID"));
        cbbReason = new TDBComboBox(ClientArea());
        cbbReason->setGeometry(20, 110, 150, 22);
        cbbReason->SetItems({ QStringLiteral("结婚"), QStringLiteral("生日") });
        cbbReason->SetDataSource(DataSource1);
        cbbReason->SetDataField(QStringLiteral("Reason"));
        memRemark = new TDBMemo(ClientArea());
        memRemark->setGeometry(200, 50, 200, 80);
        memRemark->SetDataSource(DataSource1);
        memRemark->SetDataField(QStringLiteral("Remark"));
    }

    // The table can be exchanged so that a test can make the opening fail.
    bool Init_ForAdd(const QString &ATable = kTable)
    {
        // Leaves before the default is set, as a dataset that did not open has no InDate field to
        // set it on.
        if (!OpenForAdd(ATable, QStringLiteral("ItemID")))
            return false;
        // Must follow OpenForAdd, which fills the new row with empty values and would wipe out an
        // earlier default.
        FDataSet()->FieldByName(QStringLiteral("InDate"))->SetAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        return true;
    }
    bool Init_ForModify(int AID) { return OpenForModify(kTable, QStringLiteral("ItemID"), AID); }

    TDBEdit *edtName;
    TDBEdit *edtAmount;
    TDBDateTimePicker *dtpInDate;
    TDBIDComboBox *cbbFriend;
    TDBComboBox *cbbReason;
    TDBMemo *memRemark;
};

// Returns one entry per hint panel below the window, so comparing with a list of one text also
// proves that no second panel exists.
QStringList hintTexts(const QWidget *AWindow)
{
    QStringList texts;
    for (const THintPanel *panel : AWindow->findChildren<THintPanel *>())
        texts << panel->Text();
    return texts;
}
} // namespace

// Qt Test calls init and cleanup around each test function and each of its data rows, so keys and
// row counts start from an empty table every time.
class TestAddModifyFlow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addStartsWithEmptyValues();
    void okWithCaretInBoundEdit_data();
    void okWithCaretInBoundEdit();
    void escapeCancelsAdd();
    void postErrorKeepsDialogOpen();
    void modifyShowsAndSavesTheRow();
    void modifyCancelledKeepsTheRow();
    void idComboKeepsSelectionForUnknownKey();
    void idComboWritesTheKey();
    void textEditTakesFieldSize();
    void inputBeyondFieldSizeRefused_data();
    void inputBeyondFieldSizeRefused();
    void numberEditRefusesLetters();
    void numberEditReadsFullWidthDigits();
    void refusedValueKeepsDialogOpen();
    void leavingWithRefusedValue();
    void pickerWritesTheDay();
    void closedDataSetFailsAtOK();

private:
    // Owned here: made in init, deleted and reset in cleanup.
    ViewsTestDatabase *FDb = nullptr;
};

void TestAddModifyFlow::init()
{
    FDb = new ViewsTestDatabase;
    // A failed check in init makes Qt Test skip the test function, so the tests need not ask again
    // whether the database is open.
    QVERIFY(FDb->IsOpen());
}

void TestAddModifyFlow::cleanup()
{
    // The dialogs are locals of the test functions and are gone by now, so no dataset outlives its
    // database.
    delete FDb;
    FDb = nullptr;
}

void TestAddModifyFlow::addStartsWithEmptyValues()
{
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForAdd());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("添加记录"));
    TDbDataSet *ds = dlg.FDataSet();
    QCOMPARE(ds, dlg.FDQuery1);
    QCOMPARE(ds->State(), TDataSetState::dsInsert);
    // An empty string, not null.
    QCOMPARE(ds->FieldByName(QStringLiteral("ItemName"))->Value(), QVariant(QString()));
    // Number fields likewise start as 0 and not as null.
    QVERIFY(!ds->FieldByName(QStringLiteral("Amount"))->IsNull());
    QCOMPARE(ds->FieldByName(QStringLiteral("Amount"))->AsFloat(), 0.0);
    QCOMPARE(ds->FieldByName(QStringLiteral("IsDone"))->Value(), QVariant(false));
    QCOMPARE(ds->FieldByName(QStringLiteral("FriendID"))->AsInteger(), 0);
    // The dialog's own default came after the empty values.
    QCOMPARE(dlg.dtpInDate->date(), QDate(2024, 3, 1));
    QVERIFY(dlg.edtName->text().isEmpty());
}

void TestAddModifyFlow::okWithCaretInBoundEdit_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("mouse on OK, window active") << true;
    QTest::newRow("OK clicked without focus events") << false;
}

void TestAddModifyFlow::okWithCaretInBoundEdit()
{
    QFETCH(bool, byMouse);
    // The highest key is 41, so the new row has to get 42.
    FDb->Exec(QStringLiteral("insert into t_006_ViewTest (ItemID, ItemName) values (41, 'old')"));
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForAdd());
    // Set up before ExecForAdd, which blocks until the dialog closes; the lambda does the user's
    // part meanwhile.
    ModalAnswer answer([&dlg, byMouse](QWidget *) {
        UserTyping::Type(dlg.edtName, QStringLiteral("Zhang"));
        // The caret is still in the edit, so no leaving of the control has written the name to the
        // field yet.
        QVERIFY(dlg.edtName->hasFocus());
        // click() sends no mouse events and moves no focus. In that row OK itself has to fetch the
        // typed text from the edit.
        if (byMouse)
            QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        else
            dlg.btnOK->click();
    });
    const int id = dlg.ExecForAdd();
    // A failed check inside the lambda leaves only the lambda. This one shows that the dialog was
    // really answered and did not close for another reason.
    QVERIFY(answer.Answered());
    QCOMPARE(id, 42);
    QCOMPARE(FDb->Scalar(QStringLiteral("select ItemName from t_006_ViewTest where ItemID=42")).toString(),
        QStringLiteral("Zhang"));
    // The default set in Init_ForAdd is saved although nobody touched the picker.
    QCOMPARE(FDb->Scalar(QStringLiteral("select InDate from t_006_ViewTest where ItemID=42")).toDateTime(),
        QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
}

void TestAddModifyFlow::escapeCancelsAdd()
{
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForAdd());
    ModalAnswer answer([&dlg](QWidget *) {
        UserTyping::Type(dlg.edtName, QStringLiteral("Nobody"));
        QTest::keyClick(dlg.edtName, Qt::Key_Escape);
    });
    // 0 stands for a cancelled dialog; added rows return their key, which starts at 1.
    QCOMPARE(dlg.ExecForAdd(), 0);
    QVERIFY(answer.Answered());
    QCOMPARE(FDb->Scalar(QStringLiteral("select count(*) from t_006_ViewTest")).toInt(), 0);
}

void TestAddModifyFlow::postErrorKeepsDialogOpen()
{
    // ItemName is unique, so a second "Zhang" is refused by the database and not by the dialog.
    FDb->Exec(QStringLiteral("insert into t_006_ViewTest (ItemID, ItemName) values (1, 'Zhang')"));
    MsgBoxRecorder boxes;
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForAdd());
    bool stayedOpen = false;
    QString keptText;
    ModalAnswer answer([&](QWidget *) {
        UserTyping::Type(dlg.edtName, QStringLiteral("Zhang")); // the name is taken
        QCOMPARE(dlg.cbbFriend->currentIndex(), -1); // FriendID 0: no friend shown
        dlg.cbbFriend->setFocus();
        // From no selection, the first Down reaches 张三 and the second 李四, whose key is 2.
        QTest::keyClick(dlg.cbbFriend, Qt::Key_Down);
        QTest::keyClick(dlg.cbbFriend, Qt::Key_Down);
        QCOMPARE(dlg.cbbFriend->currentText(), QStringLiteral("李四"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        stayedOpen = dlg.isVisible();
        keptText = dlg.edtName->text();
        // If the dialog had closed, the rest would act on a hidden window; the checks after
        // ExecForAdd report it instead.
        if (!stayedOpen)
            return;
        // The second attempt works on the same inserted row, so the failed post must have left the
        // dataset in a state that can be posted again.
        UserTyping::Replace(dlg.edtName, QStringLiteral("Li"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    const int id = dlg.ExecForAdd();
    QVERIFY(answer.Answered());
    QVERIFY(stayedOpen);
    QCOMPARE(keptText, QStringLiteral("Zhang"));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().caption, QStringLiteral("错误提示"));
    QCOMPARE(boxes.Last().flag, 16);
    QVERIFY2(boxes.Last().text.startsWith(QStringLiteral("出现错误提示，内容如下：\n")), qPrintable(boxes.Last().text));
    // The wording after the fixed first line comes from the database, so it is only checked to be
    // there.
    QVERIFY(boxes.Last().text.size() > QStringLiteral("出现错误提示，内容如下：\n").size());
    QCOMPARE(id, 2);
    QCOMPARE(FDb->Scalar(QStringLiteral("select ItemName from t_006_ViewTest where ItemID=2")).toString(),
        QStringLiteral("Li"));
    // The friend picked before the failure was kept too.
    QCOMPARE(FDb->Scalar(QStringLiteral("select FriendID from t_006_ViewTest where ItemID=2")).toInt(), 2);
}

void TestAddModifyFlow::modifyShowsAndSavesTheRow()
{
    FDb->Exec(QStringLiteral("insert into t_006_ViewTest (ItemID, ItemName, FriendID, Reason, Remark, InDate) "
                             "values (7, 'Wang', 3, '生日', '备注一', '2023-05-06 00:00:00')"));
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForModify(7));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("修改记录"));
    QCOMPARE(dlg.edtName->text(), QStringLiteral("Wang"));
    QCOMPARE(dlg.cbbFriend->currentText(), QStringLiteral("王五"));
    QCOMPARE(dlg.cbbReason->currentText(), QStringLiteral("生日"));
    QCOMPARE(dlg.memRemark->toPlainText(), QStringLiteral("备注一"));
    QCOMPARE(dlg.dtpInDate->date(), QDate(2023, 5, 6));
    ModalAnswer answer([&dlg](QWidget *) {
        // Typing goes on at the end of the text shown, so "Wang" becomes "WangWu".
        UserTyping::Type(dlg.edtName, QStringLiteral("Wu"));
        // The memo's caret is moved to the end by hand; otherwise "xx" could land before the text.
        dlg.memRemark->moveCursor(QTextCursor::End);
        UserTyping::Type(dlg.memRemark, QStringLiteral("xx"));
        // Selected first, so the typed text replaces 生日. "Party" is not among the items: this
        // drop-down also takes free text.
        dlg.cbbReason->lineEdit()->selectAll();
        UserTyping::Type(dlg.cbbReason, QStringLiteral("Party"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    QVERIFY(dlg.ExecForModify());
    QVERIFY(answer.Answered());
    QCOMPARE(FDb->Scalar(QStringLiteral("select ItemName from t_006_ViewTest where ItemID=7")).toString(),
        QStringLiteral("WangWu"));
    QCOMPARE(FDb->Scalar(QStringLiteral("select Remark from t_006_ViewTest where ItemID=7")).toString(),
        QStringLiteral("备注一xx"));
    QCOMPARE(FDb->Scalar(QStringLiteral("select Reason from t_006_ViewTest where ItemID=7")).toString(),
        QStringLiteral("Party"));
    // Still one row: the dialog changed row 7 and did not add another.
    QCOMPARE(FDb->Scalar(QStringLiteral("select count(*) from t_006_ViewTest")).toInt(), 1);
}

void TestAddModifyFlow::modifyCancelledKeepsTheRow()
{
    FDb->Exec(QStringLiteral("insert into t_006_ViewTest (ItemID, ItemName) values (7, 'Wang')"));
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForModify(7));
    ModalAnswer answer([&dlg](QWidget *) {
        UserTyping::Type(dlg.edtName, QStringLiteral("Wu"));
        QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
    });
    // Cancelling returns false, and the typed "Wu" must not reach the table.
    QVERIFY(!dlg.ExecForModify());
    QVERIFY(answer.Answered());
    QCOMPARE(FDb->Scalar(QStringLiteral("select ItemName from t_006_ViewTest where ItemID=7")).toString(),
        QStringLiteral("Wang"));
}

void TestAddModifyFlow::idComboKeepsSelectionForUnknownKey()
{
    FDb->Exec(QStringLiteral("insert into t_006_ViewTest (ItemID, ItemName, FriendID) values (7, 'Wang', 2)"));
    FDb->Exec(QStringLiteral("insert into t_006_ViewTest (ItemID, ItemName, FriendID) values (8, 'Zhao', 99)"));
    TDlgViewTest dlg;
    TDbDataSet *ds = dlg.FDQuery1;
    // Opens the dialog's query directly, without the Init methods, because this test needs two
    // rows to move between.
    QVERIFY(AnyDB->OpenDataSet(ds, QStringLiteral("select * from t_006_ViewTest order by ItemID")));
    QCOMPARE(dlg.cbbFriend->currentText(), QStringLiteral("李四"));
    ds->Next(); // FriendID 99: no item carries it
    QCOMPARE(ds->FieldByName(QStringLiteral("FriendID"))->AsInteger(), 99);
    // A key without an item leaves the former selection, so the combo shows 2 while the field
    // holds 99.
    QCOMPARE(dlg.cbbFriend->currentText(), QStringLiteral("李四"));
    QCOMPARE(dlg.cbbFriend->SelectedKey(), 2);
    // New items select from the field again: now one carries 99.
    dlg.cbbFriend->SetItems({ { QStringLiteral("赵六"), 99 }, { QStringLiteral("李四"), 2 } });
    QCOMPARE(dlg.cbbFriend->currentText(), QStringLiteral("赵六"));
    // Items added one by one (as the database object's fillers do) select the same way.
    dlg.cbbFriend->clear();
    // A plain QComboBox would select the first item added to it. Here nothing is selected until an
    // item with the field's key, 99, arrives.
    dlg.cbbFriend->addItem(QStringLiteral("李四"), 2);
    QCOMPARE(dlg.cbbFriend->currentIndex(), -1);
    dlg.cbbFriend->addItem(QStringLiteral("赵六"), 99);
    QCOMPARE(dlg.cbbFriend->currentText(), QStringLiteral("赵六"));
    // Back on the first row the field holds 2, and the items added one by one serve as well.
    ds->Prior();
    QCOMPARE(dlg.cbbFriend->currentText(), QStringLiteral("李四"));
}

void TestAddModifyFlow::idComboWritesTheKey()
{
    FDb->Exec(QStringLiteral("insert into t_006_ViewTest (ItemID, ItemName, FriendID) values (7, 'Wang', 2)"));
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForModify(7));
    dlg.show();
    dlg.activateWindow();
    // Key presses need the focus, which a window has only once it is active.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.cbbFriend->setFocus();
    QTest::keyClick(dlg.cbbFriend, Qt::Key_Down); // 李四 -> 王五
    QCOMPARE(dlg.cbbFriend->currentText(), QStringLiteral("王五"));
    // The key is in the field right after the key press, without leaving the control or pressing
    // OK.
    QCOMPARE(dlg.FDataSet()->FieldByName(QStringLiteral("FriendID"))->AsInteger(), 3);
    QCOMPARE(dlg.FDataSet()->State(), TDataSetState::dsEdit);
    // Nothing selected writes 0.
    dlg.cbbFriend->setCurrentIndex(-1);
    // The selection was changed by code, so the link is told of the change by hand before
    // UpdateRecord writes it.
    dlg.cbbFriend->DataLink()->Modified();
    QVERIFY(dlg.cbbFriend->DataLink()->UpdateRecord());
    QCOMPARE(dlg.FDataSet()->FieldByName(QStringLiteral("FriendID"))->AsInteger(), 0);
}

void TestAddModifyFlow::textEditTakesFieldSize()
{
    TDlgViewTest dlg;
    // 32767 is QLineEdit's own default, which stays as long as no field gives a size.
    QCOMPARE(dlg.edtName->maxLength(), 32767); // not open yet: no field
    QVERIFY(dlg.Init_ForAdd());
    // The limit is that of the column, varchar(10).
    QCOMPARE(dlg.edtName->maxLength(), 10);
    QCOMPARE(dlg.cbbReason->lineEdit()->maxLength(), 20);
    QCOMPARE(dlg.edtAmount->maxLength(), 32767); // a number field has no size
    dlg.show();
    // Of fourteen letters the first ten are taken.
    UserTyping::Type(dlg.edtName, QStringLiteral("abcdefghijklmn"));
    QCOMPARE(dlg.edtName->text(), QStringLiteral("abcdefghij"));
    // A QPlainTextEdit has no maximum length of its own, so the bound memo has to enforce the
    // column's 30 itself.
    UserTyping::Type(dlg.memRemark, QString(35, QLatin1Char('m')));
    QCOMPARE(dlg.memRemark->toPlainText().size(), 30);
}

void TestAddModifyFlow::inputBeyondFieldSizeRefused_data()
{
    QTest::addColumn<QString>("control"); // the field the control shows
    QTest::addColumn<bool>("byInputMethod"); // else pasted with Ctrl+V
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("hint");
    QTest::newRow("edit, pasted") << "ItemName" << false << 10 << QStringLiteral("最多只能输入10个字符");
    QTest::newRow("edit, input method") << "ItemName" << true << 10 << QStringLiteral("最多只能输入10个字符");
    QTest::newRow("drop-down, pasted") << "Reason" << false << 20 << QStringLiteral("最多只能输入20个字符");
    QTest::newRow("drop-down, input method") << "Reason" << true << 20 << QStringLiteral("最多只能输入20个字符");
    QTest::newRow("memo, pasted") << "Remark" << false << 30 << QStringLiteral("最多只能输入30个字符");
    QTest::newRow("memo, input method") << "Remark" << true << 30 << QStringLiteral("最多只能输入30个字符");
}

void TestAddModifyFlow::inputBeyondFieldSizeRefused()
{
    QFETCH(QString, control);
    QFETCH(bool, byInputMethod);
    QFETCH(int, size);
    QFETCH(QString, hint);
    MsgBoxRecorder boxes;
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForAdd());
    // Text set by code has to be reported to the link with Modified, or OK would have no name to
    // save.
    dlg.edtName->setText(QStringLiteral("n")); // the name must be unique and given
    dlg.edtName->DataLink()->Modified();
    dlg.show();
    QWidget *target = control == "ItemName" ? static_cast<QWidget *>(dlg.edtName)
        : control == "Reason"               ? static_cast<QWidget *>(dlg.cbbReason)
                                            : static_cast<QWidget *>(dlg.memRemark);
    // Reads the text in the way each kind of control offers it.
    auto shown = [&] {
        return control == "ItemName" ? dlg.edtName->text()
            : control == "Reason"    ? dlg.cbbReason->currentText()
                                     : dlg.memRemark->toPlainText();
    };
    // Pasted and committed text arrives as one block rather than key by key, so it is checked
    // apart from single key presses.
    auto insert = [&](const QString &AText) {
        if (byInputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(AText);
            QApplication::sendEvent(target, &commit);
        } else {
            QGuiApplication::clipboard()->setText(AText);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        }
    };
    UserTyping::Type(target, QStringLiteral("ab"));
    // Puts the caret behind "nab", so that the next block is appended.
    if (control == "ItemName")
        QTest::keyClick(target, Qt::Key_End);
    // One character too many: nothing of it is taken, and the hint names the limit.
    insert(QString(size - 1, QChar(u'长')));
    // For the memo, 2 characters and 29 more make 31, above 30. The block is refused as a whole
    // and not cut to fit.
    QCOMPARE(shown(), control == "ItemName" ? QStringLiteral("nab") : QStringLiteral("ab"));
    QCOMPARE(hintTexts(&dlg), QStringList { hint });
    // Fills the field exactly: "nab" and 7 make 10, "ab" and 18 make 20, "ab" and 28 make 30.
    const QString full = control == "ItemName" ? QStringLiteral("nab") + QString(size - 3, QChar(u'长'))
                                               : QStringLiteral("ab") + QString(size - 2, QChar(u'长'));
    // Skips the letters already in the control and inserts only the rest.
    insert(full.mid(control == "ItemName" ? 3 : 2));
    QCOMPARE(shown(), full);
    // At the limit a typed character is refused too, with one hint however often it is tried.
    QTest::keyClicks(target, QStringLiteral("xy"));
    QCOMPARE(shown(), full);
    QCOMPARE(hintTexts(&dlg), QStringList { hint });
    dlg.btnOK->click();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The control's name is also the column's name. The full text comes back, so the limit counts
    // characters and not bytes, of which 长 takes three in UTF-8.
    QCOMPARE(FDb->Scalar(QStringLiteral("select %1 from t_006_ViewTest where ItemID=%2").arg(control).arg(dlg.RowID()))
                 .toString(),
        full);
}

void TestAddModifyFlow::numberEditRefusesLetters()
{
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForAdd());
    dlg.show();
    dlg.edtAmount->clear();
    // The letter is dropped at once, but the minus is taken even where it makes no number; whether
    // the text is a number is decided only when it is written to the field.
    UserTyping::Type(dlg.edtAmount, QStringLiteral("1x2-"));
    QCOMPARE(dlg.edtAmount->text(), QStringLiteral("12-"));
}

void TestAddModifyFlow::numberEditReadsFullWidthDigits()
{
    MsgBoxRecorder boxes;
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForAdd());
    dlg.edtName->setText(QStringLiteral("n"));
    dlg.edtName->DataLink()->Modified();
    dlg.show();
    UserTyping::Type(dlg.edtAmount, QString());
    // The commit below replaces what is selected, so the 0 of the new row does not stay in front
    // of it.
    dlg.edtAmount->selectAll();
    // Typed with a Chinese input method in full-width mode.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("－１２"));
    QApplication::sendEvent(dlg.edtAmount, &commit);
    // The edit keeps the characters as typed; they become -12 only on the way into the field.
    QCOMPARE(dlg.edtAmount->text(), QStringLiteral("－１２"));
    dlg.btnOK->click();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    QCOMPARE(
        FDb->Scalar(QStringLiteral("select FriendID from t_006_ViewTest where ItemID=%1").arg(dlg.RowID())).toInt(),
        -12);
}

void TestAddModifyFlow::refusedValueKeepsDialogOpen()
{
    MsgBoxRecorder boxes;
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForAdd());
    bool stayedOpen = false;
    ModalAnswer answer([&](QWidget *) {
        dlg.edtAmount->clear();
        UserTyping::Type(dlg.edtAmount, QStringLiteral("-")); // not a number yet
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        stayedOpen = dlg.isVisible();
        // The focus may come back only after queued events have run, so the check waits for it.
        QTRY_VERIFY(dlg.edtAmount->hasFocus());
        UserTyping::Replace(dlg.edtAmount, QStringLiteral("3"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    const int id = dlg.ExecForAdd();
    QVERIFY(answer.Answered());
    QTest::qWait(20); // anything still queued for leaving the edit
    QVERIFY(stayedOpen);
    QCOMPARE(boxes.Count(), 1); // once, not again for leaving the edit
    // The first box is the one for the refused "-"; the count above shows that it is also the
    // last.
    QCOMPARE(boxes.Boxes().first().caption, QStringLiteral("错误提示"));
    QCOMPARE(boxes.Boxes().first().flag, 16);
    QCOMPARE(id, 1);
    QCOMPARE(FDb->Scalar(QStringLiteral("select FriendID from t_006_ViewTest where ItemID=1")).toInt(), 3);
}

void TestAddModifyFlow::leavingWithRefusedValue()
{
    MsgBoxRecorder boxes;
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForAdd());
    dlg.show();
    dlg.edtAmount->clear();
    UserTyping::Type(dlg.edtAmount, QStringLiteral("-"));
    dlg.edtName->setFocus(); // leave the edit
    // Leaving the edit may report the error later than setFocus returns, so the check waits for
    // the box.
    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().caption, QStringLiteral("错误提示"));
    QTRY_VERIFY(dlg.edtAmount->hasFocus());
    // The refused text is selected, so the next key press replaces it.
    QCOMPARE(dlg.edtAmount->selectedText(), QStringLiteral("-"));
    // Gives a second box time to appear, in case handing back the focus set off the check again.
    QTest::qWait(20);
    QCOMPARE(boxes.Count(), 1);
}

void TestAddModifyFlow::pickerWritesTheDay()
{
    FDb->Exec(QStringLiteral(
        "insert into t_006_ViewTest (ItemID, ItemName, InDate) values (7, 'Wang', '2023-05-06 00:00:00')"));
    TDlgViewTest dlg;
    QVERIFY(dlg.Init_ForModify(7));
    TDbField *inDate = dlg.FDataSet()->FieldByName(QStringLiteral("InDate"));
    // Setting the day is enough: the field gets it at midnight and the dataset goes into edit
    // state, with no call to the link.
    dlg.dtpInDate->setDate(QDate(2024, 2, 29));
    QCOMPARE(inDate->AsDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    QCOMPARE(dlg.FDataSet()->State(), TDataSetState::dsEdit);
    // The field changed elsewhere shows in the picker.
    inDate->SetAsDateTime(QDateTime(QDate(2022, 1, 2), QTime(0, 0)));
    QCOMPARE(dlg.dtpInDate->date(), QDate(2022, 1, 2));
    // A closed dataset shows date 0.
    dlg.FDataSet()->Close();
    QCOMPARE(dlg.dtpInDate->date(), QDate(1899, 12, 30));
}

void TestAddModifyFlow::closedDataSetFailsAtOK()
{
    MsgBoxRecorder boxes;
    TDlgViewTest dlg;
    // The table does not exist, so the opening fails and Init_ForAdd returns false before it
    // touches a field.
    QVERIFY(!dlg.Init_ForAdd(QStringLiteral("t_006_NoSuchTable")));
    QVERIFY(!dlg.FDataSet()->Active());
    QCOMPARE(boxes.Count(), 0); // the database object keeps the error to itself
    QVERIFY(dlg.edtName->text().isEmpty());
    dlg.show();
    // OK finds no open dataset to post: the error is shown now, and the dialog stays open instead
    // of closing as if saved.
    dlg.btnOK->click();
    QVERIFY(dlg.isVisible());
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().caption, QStringLiteral("错误提示"));
    QVERIFY(boxes.Last().text.startsWith(QStringLiteral("出现错误提示，内容如下：\n")));
    // Cancel must still work, or the user could not leave the dialog.
    dlg.btnCancel->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestAddModifyFlow)
#include "test_addmodifyflow.moc"
