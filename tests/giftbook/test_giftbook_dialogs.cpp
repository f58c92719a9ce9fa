// The record dialog and the friend dialog on real widgets over a real database file.
#include "GiftbookTestDb.h"
#include "GiftbookUi.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "UserTyping.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/giftbook/T006RedPacketFriendList.h"
#include "core/util/TClock.h"
#include "core/util/TProcedure.h"
#include "giftbook/TDlgRedPacketFriend.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "gui/views/TDBComboBox.h"
#include "gui/views/TDBDateTimePicker.h"
#include "gui/views/TDBEdit.h"
#include "gui/views/TDBIDComboBox.h"
#include "gui/views/TDBMemo.h"
#include "gui/views/THintPanel.h"

#include <QClipboard>
#include <QPlainTextEdit>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace GiftbookUi;

namespace {
// Drives the dialogs for a gift record and for a friend through typing, clicks and keys, then
// reads the tables back to see what was stored. Most tests open a new database, fill it with seed,
// initialise a dialog for adding or modifying, act on its controls and press OK. Dialogs shown by
// the program's own modal calls are answered by a ModalAnswer that must be created before the
// call, since the call blocks. The dialogs remember the last reason, day and group in static
// members, which init clears so that tests do not depend on their order.
QStringList items(const QComboBox *ACombo)
{
    QStringList list;
    for (int i = 0; i < ACombo->count(); ++i)
        list << ACombo->itemText(i);
    return list;
}

// A book with three friends and records of both directions.
void seed(GiftbookTestDb &db)
{
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(db.AddFriend(2, 2, QStringLiteral("李同学")));
    QVERIFY(db.AddFriend(3, 5, QStringLiteral("王阿姨")));
    // The highest keys here are record 4 and friend 3, so tests that save expect record 5 and
    // friend 4 next. Each direction has two reasons, with 结婚 in both.
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 600, QDate(2024, 3, 5)));
    QVERIFY(db.AddRecord(2, 2, false, QStringLiteral("乔迁"), 200, QDate(2024, 4, 18)));
    QVERIFY(db.AddRecord(3, 3, true, QStringLiteral("满月"), 800, QDate(2024, 5, 1)));
    QVERIFY(db.AddRecord(4, 3, false, QStringLiteral("结婚"), 500, QDate(2024, 6, 1)));
    // The dialogs take friends from the global list, not from the table, so without this reload
    // the boxes would not offer the rows just added.
    db.ReloadFriends();
}

// Reads one field of a record afresh from the table, past any state held by a dialog. A key that
// is not there, such as 0 for a new record, gives an invalid QVariant, so comparisons before and
// after a refused save still hold for new records.
QVariant stored(int AInOutID, const QString &AField)
{
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet(
        QStringLiteral("select * from t_006_RedPacket_InOut"), QStringLiteral("InOutID"), AInOutID));
    if (!ds || ds->IsEmpty())
        return QVariant();
    return ds->FieldByName(AField)->Value();
}
} // namespace

class TestGiftbookDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void directionSetsCaptionsAndReasons_data();
    void directionSetsCaptionsAndReasons();
    void newRecordProposesFriend_data();
    void newRecordProposesFriend();
    void savedRecordGetsNextKeyAndWholeDay();
    void lastReasonAndDayProposedToNextRecord();
    void yesterdayJustAfterMidnight();
    void onlyListedDaysSaved_data();
    void onlyListedDaysSaved();
    void moneyTextRefused_data();
    void moneyTextRefused();
    void missingValueKeepsDialogOpen_data();
    void missingValueKeepsDialogOpen();
    void moneyTextReadAsDigits_data();
    void moneyTextReadAsDigits();
    void tabMovesFromFieldToField_data();
    void tabMovesFromFieldToField();
    void recordDialogOpensInFriendBox_data();
    void recordDialogOpensInFriendBox();
    void textBeyondColumnRefused_data();
    void textBeyondColumnRefused();
    void newFriendIsSelected();
    void cancelledNewFriendChangesNothing();
    void modifyFriendUsesListSelection();
    void modifyFriendDisabledWithoutFriend();
    void modifyKeepsDeletedFriend();
    void friendGroupProposal();
    void friendKeyAboveBothTables();
    void friendDialogReloadsList();
};

void TestGiftbookDialogs::init()
{
    TDlgRedPacketInOut::LastReason.clear();
    TDlgRedPacketInOut::LastDay = QDate();
    // An empty function puts the real clock back after a test that fixed the time.
    TClock::SetNowFunction({});
    TDlgRedPacketFriend::LastSavedGroupID = 0;
}

void TestGiftbookDialogs::directionSetsCaptionsAndReasons_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<int>("inOutID");
    QTest::addColumn<bool>("isIn");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("moneyLabel");
    QTest::addColumn<QString>("dayLabel");
    QTest::addColumn<QStringList>("reasons");
    // In reading order: 结 jie, 满 man, 乔 qiao.
    const QStringList inSorted { QStringLiteral("结婚"), QStringLiteral("满月") };
    const QStringList outReasons { QStringLiteral("结婚"), QStringLiteral("乔迁") };
    QTest::newRow("add received") << false << 0 << true << QStringLiteral("收红包") << QStringLiteral("接收红包金额")
                                  << QStringLiteral("接收红包时间") << inSorted;
    QTest::newRow("add given") << false << 0 << false << QStringLiteral("发红包") << QStringLiteral("发送红包金额")
                               << QStringLiteral("发送红包时间") << outReasons;
    QTest::newRow("modify given") << true << 2 << false << QStringLiteral("修改") << QStringLiteral("发送红包金额")
                                  << QStringLiteral("发送红包时间") << outReasons;
    QTest::newRow("modify received") << true << 3 << true << QStringLiteral("修改") << QStringLiteral("接收红包金额")
                                     << QStringLiteral("接收红包时间") << inSorted;
}

void TestGiftbookDialogs::directionSetsCaptionsAndReasons()
{
    QFETCH(bool, modify);
    QFETCH(int, inOutID);
    QFETCH(bool, isIn);
    GiftbookTestDb db;
    seed(db);
    TDlgRedPacketInOut dlg;
    QVERIFY(modify ? dlg.Init_ForModify(inOutID) : dlg.Init_ForAdd(0, QString(), isIn));
    QTEST(dlg.windowTitle(), "caption");
    QTEST(dlg.lblMoney->text(), "moneyLabel");
    QTEST(dlg.lblOccurrenceDateTime->text(), "dayLabel");
    QTEST(items(dlg.cboReason), "reasons");
    // The amounts are the same for both directions. The empty entries separate groups and can be
    // picked like any other; missingValueKeepsDialogOpen relies on index 2 being empty and index 3
    // being "100".
    QCOMPARE(items(dlg.cboMoney),
        (QStringList { "", "0", "", "100", "200", "500", "", "600", "800", "1000", "", "1200", "1500", "2000" }));
}

void TestGiftbookDialogs::newRecordProposesFriend_data()
{
    QTest::addColumn<int>("friendID");
    QTest::addColumn<QString>("shown");
    QTest::newRow("known friend") << 3 << QStringLiteral("王阿姨");
    QTest::newRow("no friend: the first") << 0 << QStringLiteral("张大伯");
    // An unknown key is treated like no key: the dialog still opens and falls back to the first
    // friend of the box.
    QTest::newRow("unknown friend: the first") << 99 << QStringLiteral("张大伯");
}

void TestGiftbookDialogs::newRecordProposesFriend()
{
    QFETCH(int, friendID);
    QFETCH(QString, shown);
    GiftbookTestDb db;
    seed(db);
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(friendID, QString(), true));
    QCOMPARE(dlg.cboFriendName->currentText(), shown);
    // With no reason from the caller and none remembered, because init cleared it, the box starts
    // empty even though the list has entries.
    QCOMPARE(dlg.cboReason->currentText(), QString());
    QCOMPARE(dlg.DBDateTimePicker1->date(), QDate::currentDate());
}

void TestGiftbookDialogs::savedRecordGetsNextKeyAndWholeDay()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(2, QString(), true));
    dlg.show();
    UserTyping::Replace(dlg.cboReason, QStringLiteral("生日"));
    UserTyping::Replace(dlg.cboMoney, QStringLiteral("888"));
    dlg.btnToday1->click(); // today, with the time of day
    dlg.btnOK->click();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // One above the highest key of the seeded records, which is 4.
    QCOMPARE(dlg.RowID(), 5);
    QCOMPARE(stored(5, QStringLiteral("FriendID")).toInt(), 2);
    QCOMPARE(stored(5, QStringLiteral("IsIn")).toInt(), 1);
    QCOMPARE(stored(5, QStringLiteral("Reason")).toString(), QStringLiteral("生日"));
    QCOMPARE(stored(5, QStringLiteral("Money")).toInt(), 888);
    // The button put the current time of day into the picker, yet the record must hold midnight,
    // because only the day counts.
    QCOMPARE(stored(5, QStringLiteral("BusinessDateTime")).toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void TestGiftbookDialogs::lastReasonAndDayProposedToNextRecord()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    {
        // The inner block destroys the first dialog before the next one opens, so the proposals
        // below can come only from the remembered values.
        TDlgRedPacketInOut dlg;
        QVERIFY(dlg.Init_ForAdd(1, QString(), true));
        dlg.show();
        UserTyping::Replace(dlg.cboReason, QStringLiteral("升学"));
        UserTyping::Replace(dlg.cboMoney, QStringLiteral("600"));
        dlg.DBDateTimePicker1->setFocus();
        dlg.DBDateTimePicker1->setDate(QDate(2024, 5, 1));
        dlg.btnOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    // The next record, of the other direction, through the modal run of the program.
    QDate proposedDay;
    QString proposedReason;
    // Runs while Show_ForAdd is blocked in the modal dialog. The proposals are copied out before
    // OK is clicked, as the dialog is no longer at hand once the call returns.
    ModalAnswer answer([&](QWidget *d) {
        auto *dlg = static_cast<TDlgRedPacketInOut *>(d);
        proposedDay = dlg->DBDateTimePicker1->date();
        proposedReason = dlg->cboReason->currentText();
        // Only the amount is typed, so the reason stored for record 6 is the proposed one and
        // shows that a proposal is saved without being touched.
        UserTyping::Replace(dlg->cboMoney, QStringLiteral("200"));
        dlg->btnOK->click();
    });
    const int newID = TDlgRedPacketInOut_UI::Show_ForAdd(nullptr, 2, QString(), false);
    QVERIFY(answer.Answered());
    QCOMPARE(proposedDay, QDate(2024, 5, 1));
    QCOMPARE(proposedReason, QStringLiteral("升学"));
    QCOMPARE(newID, 6);
    QCOMPARE(stored(6, QStringLiteral("IsIn")).toInt(), 0);
    QCOMPARE(stored(6, QStringLiteral("Reason")).toString(), QStringLiteral("升学"));
    // A reason given by the caller comes first.
    TDlgRedPacketInOut dlg;
    // The remembered reason is 升学 by now, so 寿宴 shows that the caller's reason takes precedence
    // over it.
    QVERIFY(dlg.Init_ForAdd(1, QStringLiteral("寿宴"), true));
    QCOMPARE(dlg.cboReason->currentText(), QStringLiteral("寿宴"));
}

void TestGiftbookDialogs::yesterdayJustAfterMidnight()
{
    GiftbookTestDb db;
    seed(db);
    // Half an hour after midnight on the first of March, so that yesterday falls in another month.
    // 2025 is not a leap year, which makes it 28 February and the day before that 27 February.
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 3, 1), QTime(0, 30)); });
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(1, QString(), true));
    dlg.show();
    QCOMPARE(dlg.DBDateTimePicker1->date(), QDate(2025, 3, 1));
    dlg.btnToday2->click();
    QCOMPARE(dlg.DBDateTimePicker1->date(), QDate(2025, 2, 28));
    dlg.btnToday3->click();
    QCOMPARE(dlg.DBDateTimePicker1->date(), QDate(2025, 2, 27));
    // The picker shows 27 February at this point, yet the button must give the 28th again. The
    // buttons count from the clock's today and not from the day shown.
    dlg.btnToday2->click();
    UserTyping::Replace(dlg.cboMoney, QStringLiteral("100"));
    dlg.btnOK->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(stored(dlg.RowID(), QStringLiteral("BusinessDateTime")).toDateTime(),
        QDateTime(QDate(2025, 2, 28), QTime(0, 0)));
}

void TestGiftbookDialogs::onlyListedDaysSaved_data()
{
    QTest::addColumn<int>("inOutID"); // 0: a new record
    QTest::addColumn<QDate>("picked"); // none: the day as proposed or stored
    QTest::addColumn<bool>("saved");
    // "全部" lists the days from 1899-12-30 up to 2099-12-30.
    QTest::newRow("new, 2150") << 0 << QDate(2150, 3, 1) << false;
    // The two rows around 2099-12-30 fix the upper limit: that day is saved and the next one is
    // refused. The first listed day, 1899-12-30, is included as well.
    QTest::newRow("new, the first day after") << 0 << QDate(2099, 12, 31) << false;
    QTest::newRow("new, the last listed day") << 0 << QDate(2099, 12, 30) << true;
    QTest::newRow("new, the first listed day") << 0 << QDate(1899, 12, 30) << true;
    QTest::newRow("changed to 2100") << 2 << QDate(2100, 1, 1) << false;
    // The day is checked on saving even if the user never touched it, so an old record with a day
    // outside the range cannot be saved until the day is corrected.
    QTest::newRow("stored 2150, kept") << 9 << QDate() << false;
    QTest::newRow("stored 2150, corrected") << 9 << QDate(2025, 1, 2) << true;
}

void TestGiftbookDialogs::onlyListedDaysSaved()
{
    QFETCH(int, inOutID);
    QFETCH(QDate, picked);
    QFETCH(bool, saved);
    GiftbookTestDb db;
    seed(db);
    // A day that came into the book before it kept to the listed days.
    QVERIFY(db.AddRecord(9, 1, false, QStringLiteral("结婚"), 300, QDate(2150, 3, 1)));
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(inOutID == 0 ? dlg.Init_ForAdd(1, QString(), true) : dlg.Init_ForModify(inOutID));
    dlg.show();
    // A new record has no amount and would be refused for that instead; the modified records
    // already have one.
    if (inOutID == 0)
        UserTyping::Replace(dlg.cboMoney, QStringLiteral("100"));
    if (picked.isValid()) {
        dlg.DBDateTimePicker1->setFocus();
        dlg.DBDateTimePicker1->setDate(picked);
    }
    // Read back from the picker, because in the row without a picked day this is the stored day,
    // which the message and the table are compared with later.
    const QDate day = dlg.DBDateTimePicker1->date();
    const int storedRows = db.Count(QStringLiteral("t_006_RedPacket_InOut"));
    // Invalid for a new record, since key 0 is not in the table; it must still be invalid after
    // the refusal.
    const QVariant storedDay = stored(inOutID, QStringLiteral("BusinessDateTime"));
    dlg.btnOK->click();
    if (saved) {
        QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(stored(dlg.RowID(), QStringLiteral("BusinessDateTime")).toDateTime(), QDateTime(day, QTime(0, 0)));
        return;
    }
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().caption, QStringLiteral("错误提示"));
    QCOMPARE(boxes.Last().flag, 16);
    const QString text = boxes.Last().text;
    // The message has to name the field by its label, repeat the refused day and give both ends of
    // the allowed range, so the user can tell what to correct.
    QVERIFY2(text.contains(dlg.lblOccurrenceDateTime->text()) && text.contains(day.toString(Qt::ISODate))
            && text.contains(QStringLiteral("1899-12-30")) && text.contains(QStringLiteral("2099-12-30")),
        qPrintable(text));
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.DBDateTimePicker1->date(), day);
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_InOut")), storedRows);
    QCOMPARE(stored(inOutID, QStringLiteral("BusinessDateTime")), storedDay);
    // Nothing of the refused save is proposed to the next record.
    QVERIFY(!TDlgRedPacketInOut::LastDay.isValid());
}

void TestGiftbookDialogs::moneyTextRefused_data()
{
    QTest::addColumn<bool>("isIn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::newRow("letters") << true << QStringLiteral("abc") << QStringLiteral("接收红包金额");
    QTest::newRow("decimal") << false << QStringLiteral("12.5") << QStringLiteral("发送红包金额");
    // The largest amount is 2147483647, the limit of a 32-bit integer. The first of these two
    // exceeds only that; the second would not fit into 64 bits either.
    QTest::newRow("too large") << true << QStringLiteral("3000000000") << QStringLiteral("接收红包金额");
    QTest::newRow("far too large") << true << QStringLiteral("99999999999999999999999")
                                   << QStringLiteral("接收红包金额");
    QTest::newRow("full-width decimal") << false << QStringLiteral("１２．５") << QStringLiteral("发送红包金额");
}

void TestGiftbookDialogs::moneyTextRefused()
{
    QFETCH(bool, isIn);
    QFETCH(QString, text);
    QFETCH(QString, label);
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(1, QString(), isIn));
    dlg.show();
    UserTyping::Replace(dlg.cboMoney, text);
    dlg.btnOK->click();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().caption, QStringLiteral("错误提示"));
    QCOMPARE(boxes.Last().flag, 16);
    // The message repeats the text as it was typed, so the full-width row must show its full-width
    // characters and not a converted form.
    QVERIFY2(boxes.Last().text.contains(label) && boxes.Last().text.contains(text), qPrintable(boxes.Last().text));
    // The refusal has to be the dialog's own wording; an error text passed on from the database
    // would mean that the value had got as far as a statement.
    QVERIFY(!boxes.Last().text.contains(QLatin1String("SQL")));
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.cboMoney->currentText(), text);
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_InOut")), 4);
    // Corrected, the same dialog saves.
    UserTyping::Replace(dlg.cboMoney, QStringLiteral("1200"));
    dlg.btnOK->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The refused attempt used up no key, so the corrected record is number 5.
    QCOMPARE(stored(5, QStringLiteral("Money")).toInt(), 1200);
}

void TestGiftbookDialogs::missingValueKeepsDialogOpen_data()
{
    QTest::addColumn<bool>("withFriends");
    QTest::addColumn<int>("inOutID"); // 0: a new record
    QTest::addColumn<QString>("money"); // typed; "<empty item>": the list's empty item picked
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused"); // the control the user is sent to
    QTest::newRow("no friend to pick") << false << 0 << "100" << QStringLiteral("请选择亲友") << "cboFriendName";
    // Record 7 is stored with friend key 0. Unlike a key whose friend was deleted, which
    // modifyKeepsDeletedFriend shows being kept, 0 counts as no friend chosen.
    QTest::newRow("stored without friend") << true << 7 << "100" << QStringLiteral("请选择亲友") << "cboFriendName";
    QTest::newRow("no amount") << true << 0 << "" << QStringLiteral("请输入金额") << "cboMoney";
    QTest::newRow("empty item of the list")
        << true << 0 << "<empty item>" << QStringLiteral("请输入金额") << "cboMoney";
    QTest::newRow("amount cleared") << true << 2 << "" << QStringLiteral("请输入金额") << "cboMoney";
    QTest::newRow("zero") << true << 0 << "0" << QStringLiteral("金额必须大于0") << "cboMoney";
    QTest::newRow("negative") << true << 0 << "-200" << QStringLiteral("金额必须大于0") << "cboMoney";
    QTest::newRow("full-width negative") << true << 0 << "－２００" << QStringLiteral("金额必须大于0") << "cboMoney";
    // Too small for an integer, but clearly negative, so it gets the message about amounts above 0
    // and not the one for text that is no amount.
    QTest::newRow("far below zero") << true << 2 << "-99999999999999999999" << QStringLiteral("金额必须大于0")
                                    << "cboMoney";
}

void TestGiftbookDialogs::missingValueKeepsDialogOpen()
{
    QFETCH(bool, withFriends);
    QFETCH(int, inOutID);
    QFETCH(QString, money);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    GiftbookTestDb db;
    if (withFriends)
        seed(db);
    // Added in both cases, so the book is never without records. It is the record of the "stored
    // without friend" row and pushes the next new key to 8 when the book is seeded.
    QVERIFY(db.AddRecord(7, 0, true, QStringLiteral("结婚"), 300, QDate(2024, 8, 8))); // no friend
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(inOutID == 0 ? dlg.Init_ForAdd(1, QString(), true) : dlg.Init_ForModify(inOutID));
    dlg.show();
    dlg.activateWindow();
    // Key presses go to the application's focused widget, which is dependable only once the window
    // is active.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    if (money == "<empty item>") {
        // Choosing an amount first makes the step to the empty entry a real change of selection,
        // as the box of a new record starts without an amount.
        Pick(dlg.cboMoney, 3); // "100"
        Pick(dlg.cboMoney, 2); // the empty separator
    } else {
        UserTyping::Replace(dlg.cboMoney, money);
    }
    const int rows = db.Count(QStringLiteral("t_006_RedPacket_InOut"));
    const QVariant storedMoney = stored(inOutID, QStringLiteral("Money"));
    // Enter in the money box, as when entering one gift after the other.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, message);
    QCOMPARE(boxes.Last().flag, int(MB_WARNING));
    QVERIFY(dlg.isVisible());
    // Rejected is also the result of a dialog that has not been closed yet, so this check means
    // something only together with the visibility check before it.
    QCOMPARE(dlg.result(), int(QDialog::Rejected)); // not closed
    QWidget *control = dlg.findChild<QWidget *>(focused);
    // An editable combo box passes the focus to its inner line edit, so either the named control
    // or a child of it may hold the focus.
    QVERIFY(control == QApplication::focusWidget() || control->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_InOut")), rows);
    QCOMPARE(stored(inOutID, QStringLiteral("Money")), storedMoney);
    QVERIFY(!TDlgRedPacketInOut::LastDay.isValid());
    // There is no friend to choose in the empty book, so this row ends here and cannot be
    // completed to a saved record.
    if (!withFriends)
        return;
    // Given what was missing, the same dialog saves.
    if (focused == "cboFriendName")
        Pick(dlg.cboFriendName, dlg.cboFriendName->findText(QStringLiteral("王阿姨")));
    UserTyping::Replace(dlg.cboMoney, QStringLiteral("100"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The count is still the one from the refusal; a second box would mean that the completed
    // record was refused too.
    QVERIFY2(boxes.Count() == 1, qPrintable(boxes.Last().text));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(stored(dlg.RowID(), QStringLiteral("Money")).toInt(), 100);
    QVERIFY(stored(dlg.RowID(), QStringLiteral("FriendID")).toInt() > 0);
}

void TestGiftbookDialogs::moneyTextReadAsDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("money");
    QTest::newRow("digits") << QStringLiteral("888") << 888;
    QTest::newRow("full-width digits") << QStringLiteral("１２３") << 123;
    // Ideographic spaces around the number, a full-width plus sign and a mix of full-width and
    // plain digits all have to come out as 1200.
    QTest::newRow("full-width sign and spaces") << QStringLiteral("　＋１２0０　") << 1200;
    // The full-width form of 2147483647, the highest value that still fits; moneyTextRefused
    // covers a larger one.
    QTest::newRow("largest") << QStringLiteral("２１４７４８３６４７") << 2147483647;
}

void TestGiftbookDialogs::moneyTextReadAsDigits()
{
    QFETCH(QString, text);
    QFETCH(int, money);
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(1, QString(), true));
    dlg.show();
    UserTyping::Replace(dlg.cboMoney, text);
    dlg.btnOK->click();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(stored(dlg.RowID(), QStringLiteral("Money")).toInt(), money);
    QCOMPARE(stored(dlg.RowID(), QStringLiteral("IsIn")).toInt(), 1);
}

void TestGiftbookDialogs::tabMovesFromFieldToField_data()
{
    QTest::addColumn<bool>("recordDialog");
    QTest::addColumn<QStringList>("order");
    // The list ends with the control it began with, so the walk has to close the circle. Buttons
    // that are not named here must be passed over by Tab.
    QTest::newRow("record") << true
                            << QStringList { "cboFriendName", "cboReason", "cboMoney", "DBDateTimePicker1", "DBMemo1",
                                   "btnOK", "btnCancel", "cboFriendName" };
    QTest::newRow("friend") << false
                            << QStringList { "EditFriendName", "cbo", "btnNew", "DBEdit1", "DBEdit2", "DBMemo1",
                                   "btnOK", "btnCancel", "EditFriendName" };
}

void TestGiftbookDialogs::tabMovesFromFieldToField()
{
    QFETCH(bool, recordDialog);
    QFETCH(QStringList, order);
    GiftbookTestDb db;
    seed(db);
    // Held by the common base class so that both dialogs share the walk below. Each is initialised
    // through its own type first, because their Init_ForAdd functions take different arguments.
    std::unique_ptr<TBaseDlgOKCancel_ForAddModify> dlg;
    if (recordDialog) {
        auto *record = new TDlgRedPacketInOut;
        dlg.reset(record);
        QVERIFY(record->Init_ForAdd(1, QString(), true));
    } else {
        auto *friendDlg = new TDlgRedPacketFriend;
        dlg.reset(friendDlg);
        QVERIFY(friendDlg->Init_ForAdd(1));
    }
    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    auto *memo = dlg->findChild<TDBMemo *>(QStringLiteral("DBMemo1"));
    auto focusedName = [&]() -> QString {
        for (QWidget *w = QApplication::focusWidget(); w && w != dlg.get(); w = w->parentWidget())
            if (order.contains(w->objectName()))
                return w->objectName();
        return QStringLiteral("<none>");
    };
    QStringList walked { focusedName() };
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focusedName();
    }
    QCOMPARE(walked, order);
    // A text box would normally take Tab as a character; the remark has to stay empty and let the
    // focus move on.
    QCOMPARE(memo->toPlainText(), QString()); // no tab typed into the remark
    // Shift+Tab goes back, out of the remark as well.
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("note"));
    QTest::keyClick(memo, Qt::Key_Tab, Qt::ShiftModifier);
    // The control listed just before the remark: the date picker in the record dialog and DBEdit2
    // in the friend dialog.
    QCOMPARE(focusedName(), order.at(order.indexOf(QStringLiteral("DBMemo1")) - 1));
    QCOMPARE(memo->toPlainText(), QStringLiteral("note"));
}

void TestGiftbookDialogs::recordDialogOpensInFriendBox_data()
{
    QTest::addColumn<int>("inOutID"); // 0: a new record
    QTest::newRow("add") << 0;
    QTest::newRow("modify") << 3;
}

void TestGiftbookDialogs::recordDialogOpensInFriendBox()
{
    QFETCH(int, inOutID);
    GiftbookTestDb db;
    seed(db);
    // Differs from every value the answer can set, so a dialog that never opened is not mistaken
    // for one with the wrong focus.
    QString focused = QStringLiteral("<not opened>");
    ModalAnswer opened([&](QWidget *d) {
        auto *dlg = static_cast<TDlgRedPacketInOut *>(d);
        // Only warns and carries on. A failed check would leave the function before Cancel is
        // clicked, and the modal dialog would stay open.
        if (!QTest::qWaitForWindowActive(dlg))
            qWarning("the record dialog did not become active");
        QWidget *w = QApplication::focusWidget();
        // The box itself or its inner editor counts as the friend box. For any other widget its
        // name is kept, which tells in the failure text where the focus went.
        focused = w == dlg->cboFriendName || dlg->cboFriendName->isAncestorOf(w) ? QStringLiteral("friend box")
            : w                                                                  ? w->objectName()
                                                                                 : QStringLiteral("<none>");
        dlg->btnCancel->click();
    });
    if (inOutID == 0)
        TDlgRedPacketInOut_UI::Show_ForAdd(nullptr, 2, QString(), true);
    else
        TDlgRedPacketInOut_UI::Show_ForModify(nullptr, inOutID);
    QVERIFY(opened.Answered());
    QCOMPARE(focused, QStringLiteral("friend box"));
}

void TestGiftbookDialogs::textBeyondColumnRefused_data()
{
    QTest::addColumn<bool>("recordDialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("size"); // of the column in the book's tables
    QTest::newRow("record remark") << true << "DBMemo1"
                                   << "Remark" << 500;
    QTest::newRow("record reason") << true << "cboReason"
                                   << "Reason" << 50;
    QTest::newRow("friend remark") << false << "DBMemo1"
                                   << "Remark" << 500;
    QTest::newRow("friend name") << false << "EditFriendName"
                                 << "FriendName" << 50;
    QTest::newRow("friend phone") << false << "DBEdit2"
                                  << "FriendPhoneNumbers" << 100;
}

void TestGiftbookDialogs::textBeyondColumnRefused()
{
    QFETCH(bool, recordDialog);
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(int, size);
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    std::unique_ptr<TBaseDlgOKCancel_ForAddModify> dlg;
    if (recordDialog) {
        auto *record = new TDlgRedPacketInOut;
        dlg.reset(record);
        QVERIFY(record->Init_ForAdd(1, QString(), true));
        dlg->show();
        // The required amount, and in the other branch the friend's name, are filled in first so
        // that the save at the end can be refused only because of the text under test.
        UserTyping::Replace(record->cboMoney, QStringLiteral("600"));
    } else {
        auto *friendDlg = new TDlgRedPacketFriend;
        dlg.reset(friendDlg);
        QVERIFY(friendDlg->Init_ForAdd(1));
        dlg->show();
        UserTyping::Replace(friendDlg->EditFriendName, QStringLiteral("赵表哥"));
    }
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    QWidget *target = dlg->findChild<QWidget *>(control);
    QVERIFY(target);
    // Reads the text from whichever kind of control the row names. What is neither a memo nor a
    // combo box is taken to be a line edit, so a new row with another kind of control needs a
    // branch here.
    auto shown = [&] {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(target))
            return memo->toPlainText();
        if (auto *combo = qobject_cast<QComboBox *>(target))
            return combo->currentText();
        return static_cast<QLineEdit *>(target)->text();
    };
    target->setFocus();
    // With everything selected, the paste would replace the old text if it were accepted; the
    // unchanged text afterwards shows that it was neither taken nor cut to fit.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    const QString before = shown();
    // Ten thousand characters pasted: nothing is taken, and the hint names the column's size.
    QGuiApplication::clipboard()->setText(QString(10000, QChar(u'礼')));
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown(), before);
    QStringList hints;
    for (const THintPanel *panel : dlg->findChildren<THintPanel *>())
        hints << panel->Text();
    // Exactly one hint may exist in the dialog, and its number has to be the size of this column,
    // for example 500 for a remark and 50 for a reason.
    QCOMPARE(hints, QStringList { QStringLiteral("最多只能输入%1个字符").arg(size) });
    // As much as the column holds is taken and stored whole.
    const QString full = QString(size, QChar(u'礼'));
    QGuiApplication::clipboard()->setText(full);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown(), full);
    dlg->btnOK->click();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    const QString table
        = recordDialog ? QStringLiteral("t_006_RedPacket_InOut") : QStringLiteral("t_006_RedPacket_Friend");
    const QString key = recordDialog ? QStringLiteral("InOutID") : QStringLiteral("FriendID");
    // Reads the column straight from the table under the key of the saved row, so text shortened
    // on its way to the database would be noticed.
    QCOMPARE(AnyDB->DoSelect_ScalarStr(
                 QStringLiteral("select %1 from %2 where %3=%4").arg(field, table, key).arg(dlg->RowID())),
        full);
}

void TestGiftbookDialogs::newFriendIsSelected()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(1, QString(), true));
    dlg.setModal(true);
    dlg.show();
    // Prepared before the click, because the friend dialog opens modally on top of the record
    // dialog and the click returns only after it is closed.
    ModalAnswer newFriend([](QWidget *d) {
        auto *f = static_cast<TDlgRedPacketFriend *>(d);
        UserTyping::Replace(f->EditFriendName, QStringLiteral("赵表哥"));
        f->btnOK->click();
    });
    dlg.btnNewFriend->click();
    QVERIFY(newFriend.Answered());
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend")), 4);
    // The test never reloads the friends itself, so the name under key 4 shows that the list was
    // refreshed when the new friend was saved.
    QCOMPARE(RedPacketFriendList->GetFriendName_ByFriendID(4), QStringLiteral("赵表哥"));
    QCOMPARE(dlg.cboFriendName->currentText(), QStringLiteral("赵表哥"));
    QCOMPARE(dlg.cboFriendName->count(), 4);
    UserTyping::Replace(dlg.cboMoney, QStringLiteral("100"));
    dlg.btnOK->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The box must have taken over the key as well as the name: the record is saved for friend 4
    // and not for friend 1, with which the dialog was opened.
    QCOMPARE(stored(5, QStringLiteral("FriendID")).toInt(), 4);
}

void TestGiftbookDialogs::cancelledNewFriendChangesNothing()
{
    GiftbookTestDb db;
    seed(db);
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(2, QString(), true));
    dlg.setModal(true);
    dlg.show();
    ModalAnswer cancelled([](QWidget *d) { static_cast<TDlgRedPacketFriend *>(d)->btnCancel->click(); });
    dlg.btnNewFriend->click();
    QVERIFY(cancelled.Answered());
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend")), 3);
    // Friend 2 is not the first in the box, so a refill that falls back to the first entry would
    // be noticed here.
    QCOMPARE(dlg.cboFriendName->currentText(), QStringLiteral("李同学"));
    QCOMPARE(dlg.cboFriendName->count(), 3);
}

void TestGiftbookDialogs::modifyFriendUsesListSelection()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(1, QString(), true));
    dlg.setModal(true);
    dlg.show();
    // The user picks 王阿姨 and goes straight to "修改": the list's friend is the one edited.
    Pick(dlg.cboFriendName, dlg.cboFriendName->findText(QStringLiteral("王阿姨")));
    // Filled while the friend dialog is open, before the name is replaced, to prove which friend
    // it was opened for.
    QString editedName;
    ModalAnswer edited([&](QWidget *d) {
        auto *f = static_cast<TDlgRedPacketFriend *>(d);
        editedName = f->EditFriendName->text();
        UserTyping::Replace(f->EditFriendName, QStringLiteral("王阿姨（舅妈）"));
        f->btnOK->click();
    });
    QVERIFY(dlg.btnModifyFriend->isEnabled());
    dlg.btnModifyFriend->click();
    QVERIFY(edited.Answered());
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    QCOMPARE(editedName, QStringLiteral("王阿姨"));
    QCOMPARE(dlg.cboFriendName->currentText(), QStringLiteral("王阿姨（舅妈）"));
    QCOMPARE(RedPacketFriendList->GetFriendName_ByFriendID(3), QStringLiteral("王阿姨（舅妈）"));
    // The dialog was opened with friend 1, who must keep the old name; editing by the initial key
    // instead of the picked one would change this friend.
    QCOMPARE(RedPacketFriendList->GetFriendName_ByFriendID(1), QStringLiteral("张大伯"));
    UserTyping::Replace(dlg.cboMoney, QStringLiteral("100"));
    dlg.btnOK->click();
    QCOMPARE(stored(5, QStringLiteral("FriendID")).toInt(), 3);
}

void TestGiftbookDialogs::modifyFriendDisabledWithoutFriend()
{
    // Left unseeded, so there is no friend to select: modifying has nothing to work on, while
    // adding a friend must remain possible.
    GiftbookTestDb db;
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(0, QString(), true));
    QCOMPARE(dlg.cboFriendName->count(), 0);
    QVERIFY(!dlg.btnModifyFriend->isEnabled());
    QVERIFY(dlg.btnNewFriend->isEnabled());
}

void TestGiftbookDialogs::modifyKeepsDeletedFriend()
{
    GiftbookTestDb db;
    seed(db);
    QVERIFY(db.Exec(QStringLiteral("delete from t_006_RedPacket_Friend where FriendID=3")));
    db.ReloadFriends();
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForModify(3));
    dlg.show();
    // The friend is gone from the list, so the box can only be empty; its button for modifying is
    // disabled for the same reason.
    QCOMPARE(dlg.cboFriendName->currentText(), QString());
    QVERIFY(!dlg.btnModifyFriend->isEnabled());
    UserTyping::Replace(dlg.cboMoney, QStringLiteral("880"));
    dlg.btnOK->click();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    QCOMPARE(stored(3, QStringLiteral("Money")).toInt(), 880);
    // The empty box must not overwrite the key. The record still belongs to friend 3 after the
    // amount was changed, so saving neither asks for a friend nor resets the key to 0.
    QCOMPARE(stored(3, QStringLiteral("FriendID")).toInt(), 3);
}

void TestGiftbookDialogs::friendGroupProposal()
{
    GiftbookTestDb db;
    MsgBoxRecorder boxes;
    {
        // Nothing proposed before the first add of the run.
        TDlgRedPacketFriend dlg;
        QVERIFY(dlg.Init_ForAdd(0));
        // Group 0 stands for no group; init cleared the remembered one, so there is nothing to
        // propose yet.
        QCOMPARE(dlg.CurrentGroupID(), 0);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("添加亲友"));
    }
    {
        TDlgRedPacketFriend dlg;
        QVERIFY(dlg.Init_ForAdd(6));
        QCOMPARE(dlg.CurrentGroupID(), 6);
        dlg.show();
        UserTyping::Replace(dlg.EditFriendName, QStringLiteral("钱同学"));
        dlg.btnOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Key 1 is the first one given out, as this book was not seeded. The query confirms that
        // the group reached the table and not just the dialog.
        QCOMPARE(
            AnyDB->DoSelect_ScalarInt(QStringLiteral("select GroupID from t_006_RedPacket_Friend where FriendID=1")),
            6);
    }
    {
        // The group saved last is proposed when the caller has none; a caller's group wins.
        TDlgRedPacketFriend dlg;
        QVERIFY(dlg.Init_ForAdd(0));
        // Group 6 was remembered by the save in the block before. The second dialog then shows
        // that a group passed by the caller goes first, even with a remembered one at hand.
        QCOMPARE(dlg.CurrentGroupID(), 6);
        TDlgRedPacketFriend dlg2;
        QVERIFY(dlg2.Init_ForAdd(2));
        QCOMPARE(dlg2.CurrentGroupID(), 2);
    }
    {
        TDlgRedPacketFriend dlg;
        QVERIFY(dlg.Init_ForModify(1));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("修改"));
        QCOMPARE(dlg.CurrentGroupID(), 6);
        QCOMPARE(dlg.EditFriendName->text(), QStringLiteral("钱同学"));
    }
}

void TestGiftbookDialogs::friendKeyAboveBothTables()
{
    GiftbookTestDb db;
    seed(db);
    // Friend 3, the highest, was deleted; its records keep key 3; records name friend 9 too.
    QVERIFY(db.Exec(QStringLiteral("delete from t_006_RedPacket_Friend where FriendID=3")));
    QVERIFY(db.AddRecord(10, 9, true, QStringLiteral("结婚"), 100, QDate(2024, 1, 1)));
    MsgBoxRecorder boxes;
    TDlgRedPacketFriend dlg;
    QVERIFY(dlg.Init_ForAdd(1));
    dlg.show();
    UserTyping::Replace(dlg.EditFriendName, QStringLiteral("孙叔叔"));
    dlg.btnOK->click();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    // The new key is one above the highest found in either table: friends end at 2, records name
    // 9, so it is 10. Counting friends alone would give 3 again, and the new friend would inherit
    // the records of the deleted one.
    QCOMPARE(dlg.RowID(), 10);
}

void TestGiftbookDialogs::friendDialogReloadsList()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    ModalAnswer added([](QWidget *d) {
        auto *f = static_cast<TDlgRedPacketFriend *>(d);
        UserTyping::Replace(f->EditFriendName, QStringLiteral("周舅舅"));
        f->btnOK->click();
    });
    // Goes through the program's own modal call, which returns the new friend's key. The name
    // lookups that follow work without a reload in this test, so the call has to refresh the list
    // itself.
    const int id = TDlgRedPacketFriend_UI::Show_ForAdd(nullptr, 1);
    QVERIFY(added.Answered());
    QCOMPARE(id, 4);
    QCOMPARE(RedPacketFriendList->GetFriendName_ByFriendID(id), QStringLiteral("周舅舅"));
    ModalAnswer renamed([](QWidget *d) {
        auto *f = static_cast<TDlgRedPacketFriend *>(d);
        UserTyping::Replace(f->EditFriendName, QStringLiteral("周大舅"));
        f->btnOK->click();
    });
    QVERIFY(TDlgRedPacketFriend_UI::Show_ForModify(nullptr, id));
    QVERIFY(renamed.Answered());
    QCOMPARE(RedPacketFriendList->GetFriendName_ByFriendID(id), QStringLiteral("周大舅"));
    ModalAnswer cancelled([](QWidget *d) { static_cast<TDlgRedPacketFriend *>(d)->btnCancel->click(); });
    // A cancelled change must report false, so that callers can tell it from a saved one.
    QVERIFY(!TDlgRedPacketFriend_UI::Show_ForModify(nullptr, id));
    QVERIFY(cancelled.Answered());
}

QTEST_MAIN(TestGiftbookDialogs)
#include "test_giftbook_dialogs.moc"
