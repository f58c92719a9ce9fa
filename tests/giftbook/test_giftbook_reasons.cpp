// The reasons the record dialog offers.
#include "GiftbookTestDb.h"

#include "giftbook/TDlgRedPacketInOut.h"
#include "views/TDBComboBox.h"

#include <QtTest>

namespace {
QStringList items(const QComboBox *ACombo)
{
    QStringList list;
    for (int i = 0; i < ACombo->count(); ++i)
        list << ACombo->itemText(i);
    return list;
}

QStringList offered(bool AIsIn)
{
    TDlgRedPacketInOut dlg;
    if (!dlg.Init_ForAdd(0, QString(), AIsIn))
        return {QStringLiteral("<not opened>")};
    return items(dlg.cboReason);
}
} // namespace

class TestGiftbookReasons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void offeredInReadingOrder_data();
    void offeredInReadingOrder();
};

void TestGiftbookReasons::init()
{
    TDlgRedPacketInOut::LastReason.clear();
    TDlgRedPacketInOut::LastDay = QDate();
}

void TestGiftbookReasons::offeredInReadingOrder_data()
{
    QTest::addColumn<bool>("isIn");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");
    // Chinese by its reading (结 jie, 满 man, 乔 qiao, 生 sheng; 拜 bai, 升 sheng), then
    // letters, either case side by side.
    QTest::newRow("received") << true
                              << QStringList{"乔迁", "Abd", "满月", "abc", "生日", "结婚", "满月"}
                              << QStringList{"结婚", "满月", "乔迁", "生日", "abc", "Abd"};
    QTest::newRow("given") << false << QStringList{"升学", "Zoo", "拜年", "apple"}
                           << QStringList{"拜年", "升学", "apple", "Zoo"};
}

void TestGiftbookReasons::offeredInReadingOrder()
{
    QFETCH(bool, isIn);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    GiftbookTestDb db;
    int id = 0;
    for (const QString &reason : stored)
        QVERIFY(db.AddRecord(++id, 0, isIn, reason, 100, QDate(2024, 5, 1)));
    // A reason of the other direction is not offered.
    QVERIFY(db.AddRecord(++id, 0, !isIn, QStringLiteral("开业"), 100, QDate(2024, 5, 1)));
    QCOMPARE(offered(isIn), expected);
}

QTEST_MAIN(TestGiftbookReasons)
#include "test_giftbook_reasons.moc"
