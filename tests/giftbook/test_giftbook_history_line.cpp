// The record dialog's line of the chosen friend's history: shown as soon as a friend is
// chosen, following every change of the friend, on one line.
#include "GiftbookTestDb.h"
#include "GiftbookUi.h"

#include "giftbook/TDlgRedPacketInOut.h"
#include "giftbook/TRedPacketFriendHistoryLabel.h"
#include "gui/views/TDBComboBox.h"
#include "gui/views/TDBIDComboBox.h"

#include <QtTest>

using namespace GiftbookUi;

namespace {
// 张大伯 (1) without records, 李同学 (2) with one, 王阿姨 (3) with several over the years;
// Tom 陈 (4) with a reason too long for the line.
void seed(GiftbookTestDb &db)
{
    // The totals expected below come from these rows: friend 3 received 800 and 1800, together
    // 2600, and was given 600 twice, together 1200. Record 5 has the highest key of friend 3 but
    // the oldest day, so picking the last record by key instead of by date would show 生日 600 and
    // not 结婚 1800.
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("张大伯")));
    QVERIFY(db.AddFriend(2, 2, QStringLiteral("李同学")));
    QVERIFY(db.AddFriend(3, 5, QStringLiteral("王阿姨")));
    QVERIFY(db.AddFriend(4, 5, QStringLiteral("Tom 陈")));
    QVERIFY(db.AddRecord(1, 2, false, QStringLiteral("乔迁"), 200, QDate(2025, 1, 1)));
    QVERIFY(db.AddRecord(2, 3, true, QStringLiteral("结婚"), 800, QDate(2021, 10, 1)));
    QVERIFY(db.AddRecord(3, 3, false, QStringLiteral("满月"), 600, QDate(2022, 3, 8)));
    QVERIFY(db.AddRecord(4, 3, true, QStringLiteral("结婚"), 1800, QDate(2023, 5, 1)));
    QVERIFY(db.AddRecord(5, 3, false, QStringLiteral("生日"), 600, QDate(2020, 6, 6)));
    QVERIFY(db.AddRecord(
        6, 4, true, QStringLiteral("女儿考上大学的升学宴暨外婆八十大寿的寿宴一起办"), 1000, QDate(2024, 8, 18)));
    db.ReloadFriends();
}

int indexOfFriend(TDBIDComboBox *ACombo, const QString &AName)
{
    // Looked up by the shown text, so the tests don't depend on the order in which the combo lists
    // the friends.
    return ACombo->findText(AName);
}
} // namespace

class TestGiftbookHistoryLine : public QObject
{
    Q_OBJECT

private slots:
    void lineOfTheProposedFriend_data();
    void lineOfTheProposedFriend();
    void lineFollowsTheFriendPicked();
    void longLineIsCutToOneLine();
};

void TestGiftbookHistoryLine::lineOfTheProposedFriend_data()
{
    QTest::addColumn<int>("friendID");
    QTest::addColumn<QString>("line");
    QTest::newRow("no records") << 1 << QStringLiteral("往来：还没有这位亲友的红包记录");
    // With nothing received the counts read 0, and the last record is a given one, so the tail
    // says 上次发 instead of 上次收.
    QTest::newRow("one record") << 2 << QStringLiteral("往来：收0次 共0，发1次 共200；上次发 2025-01-01 乔迁 200");
    QTest::newRow("several") << 3 << QStringLiteral("往来：收2次 共2600，发2次 共1200；上次收 2023-05-01 结婚 1800");
}

void TestGiftbookHistoryLine::lineOfTheProposedFriend()
{
    QFETCH(int, friendID);
    QFETCH(QString, line);
    GiftbookTestDb db;
    seed(db);
    TDlgRedPacketInOut dlg;
    // The friend is handed over before the dialog is shown and no pick follows, so the line has to
    // be filled by the proposal alone.
    QVERIFY(dlg.Init_ForAdd(friendID, QString(), true));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.lblFriendHistory->text(), line);
    QVERIFY(dlg.lblFriendHistory->isVisible());
    // Under the friend, above the reason.
    QVERIFY(dlg.lblFriendHistory->geometry().top() >= dlg.cboFriendName->geometry().bottom());
    // Strictly less, because bottom() is still a row of pixels inside the widget: equal values
    // would mean an overlap.
    QVERIFY(dlg.lblFriendHistory->geometry().bottom() < dlg.cboReason->geometry().top());
}

void TestGiftbookHistoryLine::lineFollowsTheFriendPicked()
{
    GiftbookTestDb db;
    seed(db);
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(1, QString(), false));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Friend 1 has no records, so the picks below have to replace the whole line, not only its
    // numbers.
    QCOMPARE(dlg.lblFriendHistory->text(), QStringLiteral("往来：还没有这位亲友的红包记录"));
    Pick(dlg.cboFriendName, indexOfFriend(dlg.cboFriendName, QStringLiteral("王阿姨")));
    QCOMPARE(
        dlg.lblFriendHistory->text(), QStringLiteral("往来：收2次 共2600，发2次 共1200；上次收 2023-05-01 结婚 1800"));
    Pick(dlg.cboFriendName, indexOfFriend(dlg.cboFriendName, QStringLiteral("李同学")));
    QCOMPARE(dlg.lblFriendHistory->text(), QStringLiteral("往来：收0次 共0，发1次 共200；上次发 2025-01-01 乔迁 200"));
    // Modifying a record shows the history of its friend.
    TDlgRedPacketInOut modify;
    QVERIFY(modify.Init_ForModify(4));
    // This dialog is not shown, so FullText() is compared and the width of the label plays no
    // part.
    QCOMPARE(modify.lblFriendHistory->FullText(),
        QStringLiteral("往来：收2次 共2600，发2次 共1200；上次收 2023-05-01 结婚 1800"));
}

void TestGiftbookHistoryLine::longLineIsCutToOneLine()
{
    GiftbookTestDb db;
    seed(db);
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(4, QString(), true));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    TRedPacketFriendHistoryLabel *line = dlg.lblFriendHistory;
    const QString full = QStringLiteral(
        "往来：收1次 共1000，发0次 共0；上次收 2024-08-18 女儿考上大学的升学宴暨外婆八十大寿的寿宴一起办 1000");
    QCOMPARE(line->FullText(), full);
    QCOMPARE(line->toolTip(), full);
    QVERIFY(line->text().endsWith(QStringLiteral("…")));
    // chopped(1) takes off the ellipsis. What is left must be the beginning of the full line, so
    // the text is cut at its end and not in the middle.
    QVERIFY(full.startsWith(line->text().chopped(1)));
    // The cut text, ellipsis included, has to fit the inner width; the height check after it makes
    // sure that the label has room for one line of the font.
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width());
    QVERIFY(line->fontMetrics().height() <= line->height());
}

QTEST_MAIN(TestGiftbookHistoryLine)
#include "test_giftbook_history_line.moc"
