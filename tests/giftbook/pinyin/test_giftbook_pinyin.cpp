// Friends found by pinyin on a real book: typing into the record dialog's friend box, and the
// key searches of the friends grid and of the records module.
#include "GiftbookTestDb.h"
#include "MsgBoxRecorder.h"
#include "UserTyping.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbField.h"
#include "giftbook/TDlgRedPacketInOut.h"
#include "giftbook/TFormRedPacketInOut.h"
#include "giftbook/TFrameRedPacketFriendGrid.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "giftbook/TRedPacketFriendCompleter.h"
#include "gui/grid/TDBGrid.h"
#include "gui/views/TDBComboBox.h"
#include "gui/views/TDBIDComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
const QString LiNa = QStringLiteral("李娜");
const QString LiuNing = QStringLiteral("刘宁");
const QString ShanTianfang = QStringLiteral("单田芳");
const QString ZengXiaoxian = QStringLiteral("曾小贤");
const QString TomSmith = QStringLiteral("Tom Smith");
const QString WangAyi = QStringLiteral("王阿姨");

// Six friends, one record each (InOutID = FriendID).
void seed(GiftbookTestDb &db)
{
    QVERIFY(db.AddFriend(1, 1, LiNa));
    QVERIFY(db.AddFriend(2, 2, LiuNing));
    QVERIFY(db.AddFriend(3, 1, ShanTianfang));
    QVERIFY(db.AddFriend(4, 2, ZengXiaoxian));
    QVERIFY(db.AddFriend(5, 5, TomSmith));
    QVERIFY(db.AddFriend(6, 5, WangAyi, QString(), QStringLiteral("lina的姨妈")));
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 600, QDate(2024, 3, 5)));
    QVERIFY(db.AddRecord(2, 2, false, QStringLiteral("乔迁"), 200, QDate(2024, 4, 18)));
    QVERIFY(db.AddRecord(3, 3, true, QStringLiteral("满月"), 800, QDate(2024, 5, 1)));
    QVERIFY(db.AddRecord(4, 4, false, QStringLiteral("结婚"), 500, QDate(2024, 6, 1)));
    QVERIFY(db.AddRecord(5, 5, true, QStringLiteral("Birthday"), 300, QDate(2024, 7, 1)));
    QVERIFY(db.AddRecord(6, 6, true, QStringLiteral("生日"), 100, QDate(2024, 8, 1)));
    db.ReloadFriends();
}

QStringList sorted(QStringList AList)
{
    std::sort(AList.begin(), AList.end());
    return AList;
}

QStringList column(TBaseFrameDataGrid *AFrame, const QString &AField)
{
    QStringList list;
    TDbDataSet *ds = AFrame->DataSet();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        const int col = AFrame->Grid1->FindColumn_ByFieldName(AField);
        list << AFrame->Grid1->model()->index(r, col).data(Qt::DisplayRole).toString();
    }
    return list;
}

QAbstractItemView *popupOf(TDlgRedPacketInOut &ADlg)
{
    auto *completer = ADlg.cboFriendName->findChild<TRedPacketFriendCompleter *>();
    return completer ? completer->Completer()->popup() : nullptr;
}

// The names the list under the friend box shows, in its order; none while it is closed.
QStringList listed(TDlgRedPacketInOut &ADlg)
{
    QStringList names;
    QAbstractItemView *popup = popupOf(ADlg);
    if (!popup || !popup->isVisible())
        return names;
    for (int r = 0; r < popup->model()->rowCount(); ++r)
        names << popup->model()->index(r, 0).data().toString();
    return names;
}

QVariant storedFriend(int AInOutID)
{
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet(
        QStringLiteral("select * from t_006_RedPacket_InOut"), QStringLiteral("InOutID"), AInOutID));
    return ds && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("FriendID"))->Value() : QVariant();
}
} // namespace

class TestGiftbookPinyin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void friendBoxFiltersAsTyped_data();
    void friendBoxFiltersAsTyped();
    void friendBoxKeepsLastFound();
    void friendBoxPicksFromList();
    void friendGridKeySearch_data();
    void friendGridKeySearch();
    void recordsModuleKeySearch_data();
    void recordsModuleKeySearch();
};

void TestGiftbookPinyin::init()
{
    TDlgRedPacketInOut::LastReason.clear();
    TDlgRedPacketInOut::LastDay = QDate();
}

void TestGiftbookPinyin::friendBoxFiltersAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found"); // empty: nothing listed
    QTest::addColumn<QString>("selected");
    QTest::newRow("initials, two friends") << "ln" << QStringList { LiNa, LiuNing } << LiNa;
    QTest::newRow("initials, upper case") << "LN" << QStringList { LiNa, LiuNing } << LiNa;
    QTest::newRow("one initial") << "x" << QStringList { ZengXiaoxian } << ZengXiaoxian;
    QTest::newRow("full syllables") << "lina" << QStringList { LiNa } << LiNa;
    QTest::newRow("syllables with a blank") << "li na" << QStringList { LiNa } << LiNa;
    QTest::newRow("prefix of the syllables") << "liun" << QStringList { LiuNing } << LiuNing;
    QTest::newRow("character and letter") << QStringLiteral("李n") << QStringList { LiNa } << LiNa;
    QTest::newRow("单 as shan") << "shan" << QStringList { ShanTianfang } << ShanTianfang;
    QTest::newRow("单 as dan") << "dtf" << QStringList { ShanTianfang } << ShanTianfang;
    QTest::newRow("曾 as zeng") << "zengx" << QStringList { ZengXiaoxian } << ZengXiaoxian;
    QTest::newRow("曾 as ceng") << "cxx" << QStringList { ZengXiaoxian } << ZengXiaoxian;
    QTest::newRow("Latin name") << "tom s" << QStringList { TomSmith } << TomSmith;
    // 田 (tian) inside 单田芳, listed first, and Tom Smith, whose name begins with the text.
    QTest::newRow("a name beginning with it first") << "t" << QStringList { ShanTianfang, TomSmith } << TomSmith;
    QTest::newRow("no match: the selection stays") << "q" << QStringList {} << WangAyi;
}

void TestGiftbookPinyin::friendBoxFiltersAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    QFETCH(QString, selected);
    GiftbookTestDb db;
    seed(db);
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(6, QString(), true));
    dlg.show();
    QCOMPARE(dlg.cboFriendName->currentText(), WangAyi);
    UserTyping::Type(dlg.cboFriendName, typed);
    QCOMPARE(listed(dlg), found); // in the box's order
    QCOMPARE(dlg.cboFriendName->currentText(), selected);
    if (!found.isEmpty())
        QCOMPARE(popupOf(dlg)->currentIndex().data().toString(), selected);
    QCOMPARE(dlg.cboFriendName->count(), 6); // the box itself keeps every friend
}

void TestGiftbookPinyin::friendBoxKeepsLastFound()
{
    GiftbookTestDb db;
    seed(db);
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(6, QString(), true));
    dlg.show();
    // "x" finds 曾小贤 (小 xiao); "xy" and "xyz" nothing: the list closes, the friend stays.
    UserTyping::Type(dlg.cboFriendName, QStringLiteral("xyz"));
    QVERIFY(listed(dlg).isEmpty());
    QCOMPARE(dlg.cboFriendName->currentText(), ZengXiaoxian);
    // Leaving the box ends the search: typing again starts a new one.
    dlg.cboMoney->setFocus();
    UserTyping::Type(dlg.cboFriendName, QStringLiteral("tom"));
    QCOMPARE(listed(dlg), QStringList { TomSmith });
    QCOMPARE(dlg.cboFriendName->currentText(), TomSmith);
}

void TestGiftbookPinyin::friendBoxPicksFromList()
{
    GiftbookTestDb db;
    seed(db);
    MsgBoxRecorder boxes;
    TDlgRedPacketInOut dlg;
    QVERIFY(dlg.Init_ForAdd(6, QString(), true));
    dlg.show();
    UserTyping::Type(dlg.cboFriendName, QStringLiteral("lnx"));
    QVERIFY(listed(dlg).isEmpty());
    QTest::keyClick(dlg.cboFriendName, Qt::Key_Backspace); // "ln" again
    const QStringList shown = listed(dlg);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(dlg.cboFriendName->currentText(), shown.at(0));
    // Down and Enter in the list pick the second friend; the dialog stays open.
    QAbstractItemView *popup = popupOf(dlg);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(dlg.cboFriendName->currentText(), shown.at(1));
    QVERIFY(dlg.isVisible());
    // Escape closes the list of a new search, not the dialog; the friend found stays.
    UserTyping::Type(dlg.cboFriendName, QStringLiteral("shan"));
    QVERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.cboFriendName->currentText(), ShanTianfang);
    UserTyping::Replace(dlg.cboMoney, QStringLiteral("100"));
    dlg.btnOK->click();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Last().text));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(storedFriend(7).toInt(), 3);
}

void TestGiftbookPinyin::friendGridKeySearch_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("initials") << "ln" << QStringList { LiNa, LiuNing };
    QTest::newRow("syllables and a remark holding them") << "lina" << QStringList { LiNa, WangAyi };
    QTest::newRow("syllables with a blank") << "li na" << QStringList { LiNa };
    QTest::newRow("character and letter") << QStringLiteral("李n") << QStringList { LiNa };
    QTest::newRow("单 as shan") << "shan" << QStringList { ShanTianfang };
    QTest::newRow("曾 as ceng") << "ceng" << QStringList { ZengXiaoxian };
    QTest::newRow("from the second character") << "ay" << QStringList { WangAyi };
    QTest::newRow("Latin name") << "smith" << QStringList { TomSmith };
    QTest::newRow("text as before") << QStringLiteral("姨妈") << QStringList { WangAyi };
    QTest::newRow("no match") << "xyz" << QStringList {};
}

void TestGiftbookPinyin::friendGridKeySearch()
{
    QFETCH(QString, key);
    QFETCH(QStringList, found);
    GiftbookTestDb db;
    seed(db);
    TFrameRedPacketFriendGrid grid;
    grid.show();
    grid.LoadRecords_All();
    QVERIFY(grid.btnBaseSearch->isVisible());
    grid.btnBaseSearch->click();
    UserTyping::Type(grid.cboKey, key);
    QTest::keyClick(grid.cboKey->lineEdit(), Qt::Key_Return);
    QCOMPARE(sorted(column(&grid, QStringLiteral("FriendName"))), sorted(found));
}

void TestGiftbookPinyin::recordsModuleKeySearch_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("inOutIDs");
    QTest::newRow("initials") << "ln" << QStringList { "1", "2" };
    QTest::newRow("syllables") << "liuning" << QStringList { "2" };
    QTest::newRow("单 as dan") << "dan" << QStringList { "3" };
    QTest::newRow("曾 initials") << "zxx" << QStringList { "4" };
    QTest::newRow("mixed") << QStringLiteral("曾x") << QStringList { "4" };
    QTest::newRow("reason as before") << QStringLiteral("结婚") << QStringList { "1", "4" };
    QTest::newRow("Latin name") << "tom" << QStringList { "5" };
    QTest::newRow("no match") << "xyz" << QStringList {};
}

void TestGiftbookPinyin::recordsModuleKeySearch()
{
    QFETCH(QString, key);
    QFETCH(QStringList, inOutIDs);
    GiftbookTestDb db;
    seed(db);
    TFormRedPacketInOut form;
    form.show();
    // The module shows "查找", which opens the search bar.
    TFrameRedPacketInOutGrid *grid = form.frmInOut;
    QVERIFY(grid->btnBaseSearch->isVisible());
    QCOMPARE(grid->btnBaseSearch->text(), QStringLiteral("查找"));
    QVERIFY(!grid->pnlSearch->isVisible());
    grid->btnBaseSearch->click();
    QVERIFY(grid->pnlSearch->isVisible());
    UserTyping::Type(grid->cboKey, key);
    QTest::keyClick(grid->cboKey->lineEdit(), Qt::Key_Return);
    QCOMPARE(column(grid, QStringLiteral("InOutID")), inOutIDs);
}

QTEST_MAIN(TestGiftbookPinyin)
#include "test_giftbook_pinyin.moc"
