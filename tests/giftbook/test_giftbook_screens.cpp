// Pictures of the two modules with a few dozen records, written as PNG files into the
// temporary folder (GIFTBOOK_SCREENS_DIR, else the system's temporary folder) to be looked at.
#include "GiftbookTestDb.h"
#include "gui/app/TAfterWindowShown.h"

#include "core/util/TClock.h"
#include "giftbook/TFormRedPacketFriend.h"
#include "giftbook/TFormRedPacketInOut.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"

#include <QDir>
#include <QtTest>

// Fills a book with 12 friends and 40 records, shows the records module and then the friends
// module, and saves a picture of each. The clock is fixed before anything is built, so that the
// pictures do not vary with the day. Each window is shown, activated and left to load its rows
// before it is grabbed; the checks ensure that there are rows to see, not how they look.
class TestGiftbookScreens : public QObject
{
    Q_OBJECT

private slots:
    void modules();
};

void TestGiftbookScreens::modules()
{
    TClock::SetNowFunction([] { return QDateTime(QDate(2025, 10, 8), QTime(9, 30)); });
    GiftbookTestDb db;
    const QStringList names { "张大伯", "李同学", "王阿姨", "赵表哥", "陈老师", "刘叔叔", "周舅舅", "吴同事", "郑姐姐",
        "孙阿姨", "钱同学", "冯伯伯" };
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(db.AddFriend(i + 1, i % 8 + 1, names.at(i), QStringLiteral("杭州市西湖区文三路%1号").arg(100 + i)));
    const QStringList reasons { "结婚", "满月", "乔迁", "生日", "升学", "寿宴" };
    const QList<int> money { 600, 200, 500, 800, 1000, 1200, 300, 2000 };
    // 7 and 12 share no factor, so the records go round all twelve friends, and every third is a
    // given one. The last day is 240 days after 3 January, 31 August 2025, which lies before the
    // fixed clock.
    for (int i = 1; i <= 40; ++i)
        QVERIFY(db.AddRecord(i, (i * 7) % names.size() + 1, i % 3 != 0, reasons.at(i % reasons.size()),
            money.at(i % money.size()), QDate(2025, 1, 3).addDays(i * 6),
            i % 4 == 0 ? QStringLiteral("随礼时一起给的") : QString()));
    db.ReloadFriends();
    const QString dir = qEnvironmentVariableIsSet("GIFTBOOK_SCREENS_DIR") ? qEnvironmentVariable("GIFTBOOK_SCREENS_DIR")
                                                                          : QDir::tempPath();

    TFormRedPacketInOut records;
    records.resize(1100, 650);
    records.show();
    records.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0); // the rows follow the painted window
    // Leaves the event loop time to finish painting before the picture is taken.
    QTest::qWait(200);
    QVERIFY(records.frmInOut->DataSet()->RecordCount() > 30);
    QVERIFY(records.grab().save(dir + QStringLiteral("/giftbook_records.png")));

    TFormRedPacketFriend friends;
    friends.resize(1100, 650);
    friends.show();
    friends.FormActivate();
    QTRY_COMPARE(TAfterWindowShown::Pending(), 0);
    QTest::qWait(300);
    QVERIFY(friends.frmInOut->DataSet()->RecordCount() > 0);
    QVERIFY(friends.grab().save(dir + QStringLiteral("/giftbook_friends.png")));
    TClock::SetNowFunction({});
}

QTEST_MAIN(TestGiftbookScreens)
#include "test_giftbook_screens.moc"
