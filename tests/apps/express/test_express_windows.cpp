// The express waybill helper's windows over a real database: the fill-in dialog (prefix
// items, typing, the SF correction, OK with stars, OK copying and saving, a failed save),
// the shipment grid's days and delete question, and the module's bottom page against a server
// on 127.0.0.1.
#include "MsgBoxRecorder.h"
#include "TestDatabase.h"
#include "TestHttpServer.h"
#include "UserTyping.h"

#include "apps/express/TDlgWxExpressTrack.h"
#include "apps/express/TFrameWxExpressTrackGrid.h"
#include "apps/express/TWxExpressMainForm.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppUtils.h"
#include "core/config/TVendorSettings.h"
#include "core/db/T005DatabaseUpdate.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/express/T005WxExpressTrack.h"
#include "core/util/TClock.h"
#include "gui/app/TWebEngineStart.h"
#include "gui/grid/TDBGrid.h"
#include "gui/views/TFrameGeneralMenuTree.h"
#include "gui/views/TWebPageProbe.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QToolButton>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {
// Drives the real dialog, grid and module form with simulated keys and clicks over a new database
// per test. Shipments enter either straight through addTrack or by way of the dialog, and the
// outcome is read back from widget text, the clipboard, row counts or a reload by ID. The windows
// work on global objects, so each test declares ExpressWindowsDb ahead of them: it is then built
// first and destroyed last. Tests that can raise a message box also hold a MsgBoxRecorder before
// the click that brings it up.
const QString SfUrl = QStringLiteral("https://sf.express.example.com/service/weixin/activity/wx_b2sf_order?p1=");

// The program's global objects over a database with the helper's table.
struct ExpressWindowsDb
{
    // Initialised before the constructor body runs, so the global configuration list and the
    // database are ready when the body looks up app 5 and builds the table.
    TestDatabase Db { TestDatabase::Setup::Globals, QStringLiteral("mini005.fdb") };
    // Passing false leaves the shipment table out, which makes a later insert fail on purpose.
    // With the table, the database is reopened once the structure update reports success.
    ExpressWindowsDb(bool AWithTable = true)
    {
        TMiniAppUtils::SetCompiledAppID(5);
        CurrentAppConfig = MiniAppConfigList->Find_ByAppID(5);
        if (AWithTable && T005DatabaseUpdate::AlterStruct_All())
            Db.Reopen();
    }
};

// Inserts through the record class without the dialog, so a test can choose the company and the
// creation time, for instance three days back. Callers wrap the result in QVERIFY, so a failed
// setup stops the test there. In an empty table the first record gets ID 1, which later lookups
// rely on.
bool addTrack(qint32 ACompanyID, const QString &ANo, const QString &AAddress, const QDateTime &AWhen)
{
    T005WxExpressTrack t;
    t.CompanyID = ACompanyID;
    t.WayBillNo = ANo;
    t.ReceiverAddress = AAddress;
    t.CreationDateTime = AWhen;
    return t.DB_Insert();
}

// Blank entries are kept, so a comparison covers the separators and the order as well as the
// prefixes.
QStringList comboItems(const QComboBox *ABox)
{
    QStringList items;
    for (int i = 0; i < ABox->count(); ++i)
        items << ABox->itemText(i);
    return items;
}

// Clears whatever the box holds, then sends keys instead of setting the text, so the dialog reacts
// as it does to a user.
void typeNumber(TDlgWxExpressTrack *ADlg, const QString &AText)
{
    ADlg->cboWaybillNo->lineEdit()->clear();
    UserTyping::Type(ADlg->cboWaybillNo, AText);
}

// Return is pressed between lines but not after the last, so two lines give "a\nb" with no
// trailing break. The memo is not cleared first.
void typeAddress(TDlgWxExpressTrack *ADlg, const QStringList &ALines)
{
    for (int i = 0; i < ALines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(ADlg->MemoReceiverAddress, Qt::Key_Return);
        UserTyping::Type(ADlg->MemoReceiverAddress, ALines.at(i));
    }
}

// Uses show(), not exec(), so control returns to the test while the dialog is open. The caller
// owns the dialog, which outlives its closing, so result() and FResult_TrackID can still be read
// after OK.
std::unique_ptr<TDlgWxExpressTrack> shownDialog(qint32 ACompanyID)
{
    auto dlg = std::make_unique<TDlgWxExpressTrack>();
    dlg->Init_ForAdd(ACompanyID);
    dlg->show();
    return dlg;
}
} // namespace

class TestExpressWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and data row, so the fixed clock of typingBuildsTheMessage cannot
    // leak into tests that compare with the real time, even when that test stops halfway.
    void init() { TClock::SetNowFunction({}); }
    void prefixItems_data();
    void prefixItems();
    void typingBuildsTheMessage();
    void sfCorrection_data();
    void sfCorrection();
    void okWithStarsSelectsThem();
    void okCopiesAndSaves();
    void failedSaveTellsTheUser();
    void duplicationKeepsTheReceiver();
    void gridDaysAndDeleteQuestion();
    void bottomPage();
    void bottomPageUnreachable();
};

void TestExpressWindows::prefixItems_data()
{
    QTest::addColumn<QString>("earlier"); // empty: no earlier shipment of company 1
    QTest::addColumn<QStringList>("items");
    QTest::newRow("none") << QString() << QStringList { "" };
    QTest::newRow("six characters") << "SF1234" << QStringList { "" };
    // Fifteen characters give two prefixes of the same length: the first 11 plus four stars, then
    // the first 12 plus three, with a blank between. The six-character number above yields none.
    QTest::newRow("fifteen") << "SF1234567890123" << QStringList { "", "SF123456789****", "", "SF1234567890***" };
}

void TestExpressWindows::prefixItems()
{
    QFETCH(QString, earlier);
    QFETCH(QStringList, items);
    ExpressWindowsDb e;
    // A shipment of the other company, present in every row: its number must not show up among
    // company 1's prefixes, which the "none" row proves.
    QVERIFY(addTrack(2, QStringLiteral("DB9876543210"), QString(), QDateTime::currentDateTime()));
    if (!earlier.isEmpty())
        QVERIFY(addTrack(1, earlier, QString(), QDateTime::currentDateTime()));
    auto dlg = shownDialog(1);
    QCOMPARE(comboItems(dlg->cboWaybillNo), items);
    // Prefixes are only offered; none is filled in beforehand.
    QCOMPARE(dlg->cboWaybillNo->currentText(), QString());
    QCOMPARE(dlg->windowTitle(), u"顺丰微信填单 （微信PC电脑版）"_qs);
    QCOMPARE(dlg->lblWaybillNo->text(), u"顺丰快递单号"_qs);
    QCOMPARE(dlg->btnOK->text(), u"确定，复制到剪贴板"_qs);
}

void TestExpressWindows::typingBuildsTheMessage()
{
    ExpressWindowsDb e;
    // Pins the date, so the message's last line is known to be 2024-03-09.
    TClock::SetNowFunction([] { return QDateTime(QDate(2024, 3, 9), QTime(10, 0)); });
    auto dlg = shownDialog(1);
    // A widget reports focus only inside the active window, so the focus check below has to wait
    // for this.
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    QVERIFY(dlg->cboWaybillNo->hasFocus());
    QCOMPARE(dlg->MemoWxCode->toPlainText(), QString());
    // The full-width digits become plain ones and the space is dropped, so 16 typed characters
    // leave 15. The two full-width letters stay as typed and turn up percent-encoded as UTF-8,
    // three bytes each, in the link.
    typeNumber(dlg.get(), u"ＳＦ１２３ ４５６７８９０１２３"_qs);
    QCOMPARE(dlg->WaybillNo(), u"ＳＦ1234567890123"_qs);
    typeAddress(dlg.get(), { u"张三"_qs, u"北京市海淀区1号"_qs, u"13800000000"_qs });
    const QString expected = u"【蓝橙 - 顺丰微信填单】\n\n张三，北京市海淀区1号，13800000000\n\n顺丰快递单号："_qs
        + u"ＳＦ1234567890123\n\n微信填单网址："_qs + SfUrl
        + u"%EF%BC%B3%EF%BC%A61234567890123\n\n寄件日期：2024-03-09\n"_qs;
    QCOMPARE(dlg->MemoWxCode->toPlainText(), expected);
    // Enter adds no line to the message.
    dlg->MemoWxCode->setFocus();
    QTest::keyClick(dlg->MemoWxCode, Qt::Key_Return);
    QCOMPARE(dlg->MemoWxCode->toPlainText(), expected);
    // Without a number there is no message at all, although the address is still filled in.
    dlg->cboWaybillNo->lineEdit()->clear();
    QCOMPARE(dlg->MemoWxCode->toPlainText(), QString());
}

void TestExpressWindows::sfCorrection_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("boxes");
    // Fourteen characters: the letters become upper case and a 1 goes in after them, so "sf" +
    // "123456789012" becomes "SF1" + "123456789012", 15 in all, without a box.
    QTest::newRow("lower-case sf, 14") << 1 << "sf123456789012"
                                       << "SF1123456789012" << 0;
    QTest::newRow("15") << 1 << "SF1234567890123"
                        << "SF1234567890123" << 1;
    // The same text under company 2 is left alone, lower case included, and no box appears.
    QTest::newRow("company 2") << 2 << "sf123456789012"
                               << "sf123456789012" << 0;
}

void TestExpressWindows::sfCorrection()
{
    QFETCH(int, company);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, boxes);
    ExpressWindowsDb e;
    MsgBoxRecorder recorder;
    auto dlg = shownDialog(company);
    typeNumber(dlg.get(), typed);
    const bool warned = dlg->MemoWxCode->toPlainText().contains(u"您填写的顺丰快递单号为14位"_qs);
    // The warning depends on both company and length, so the 15-character row and the company 2
    // row must not show it.
    QCOMPARE(warned, company == 1 && typed.size() == 14);
    QTest::mouseClick(dlg->btnCorrectWaybillNo, Qt::LeftButton);
    QCOMPARE(dlg->cboWaybillNo->currentText(), after);
    QCOMPARE(recorder.Count(), boxes);
    if (boxes)
        QVERIFY(recorder.Last().text.startsWith(u"某些旧扫描枪扫描顺丰快递单号时会少一个数字1"_qs));
    // True for the first row only: the corrected number must reach the message and take the
    // warning away.
    if (after != typed) {
        QVERIFY(!dlg->MemoWxCode->toPlainText().contains(u"您填写的顺丰快递单号为14位"_qs));
        QVERIFY(dlg->MemoWxCode->toPlainText().contains(u"顺丰快递单号：SF1123456789012"_qs));
    }
}

void TestExpressWindows::okWithStarsSelectsThem()
{
    ExpressWindowsDb e;
    QVERIFY(addTrack(1, QStringLiteral("SF1234567890123"), QString(), QDateTime::currentDateTime()));
    auto dlg = shownDialog(1);
    // Picking the prefix from the list selects its stars for typing.
    dlg->cboWaybillNo->setCurrentIndex(1);
    // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the test emits
    // it itself.
    emit dlg->cboWaybillNo->activated(1);
    QVERIFY(QTest::qWaitFor([&] { return dlg->cboWaybillNo->lineEdit()->selectedText() == QLatin1String("****"); }));
    // Drops the selection made by the pick; otherwise the second wait would pass without OK having
    // selected anything.
    dlg->cboWaybillNo->lineEdit()->deselect();
    QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->FResult_TrackID, 0);
    QVERIFY(QTest::qWaitFor([&] { return dlg->cboWaybillNo->lineEdit()->selectedText() == QLatin1String("****"); }));
    // Only the shipment added by the setup is there: a refused OK saves nothing.
    QCOMPARE(e.Db.Count(QStringLiteral("t_005_WxExpress_Track")), 1);
    // An empty number keeps it open too.
    dlg->cboWaybillNo->lineEdit()->clear();
    QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    QVERIFY(dlg->isVisible());
}

void TestExpressWindows::okCopiesAndSaves()
{
    ExpressWindowsDb e;
    QApplication::clipboard()->clear();
    auto dlg = shownDialog(2);
    // "&" and "#" have a meaning in a link. They must stay as typed in the readable line but
    // become %26 and %23 in the query, or the number would be cut short.
    typeNumber(dlg.get(), QStringLiteral("DB12&34#5"));
    typeAddress(dlg.get(), { u"李四"_qs, u"上海市"_qs });
    // Taken before OK, so the clipboard is compared with exactly what the user saw.
    const QString shown = dlg->MemoWxCode->toPlainText();
    QVERIFY(shown.contains(u"德邦快递单号：DB12&34#5"_qs));
    QVERIFY(shown.contains(QStringLiteral("waybillNumber=DB12%2634%235\n")));
    QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(dlg->FResult_TrackID, 1);
    QCOMPARE(QApplication::clipboard()->text(), shown);
    T005WxExpressTrack saved;
    QVERIFY(saved.Load_ByID(1));
    QCOMPARE(saved.CompanyID, 2);
    QCOMPARE(saved.WayBillNo, QStringLiteral("DB12&34#5"));
    // The record keeps the line break of the address, whereas the message joins the lines with a
    // comma.
    QCOMPARE(saved.ReceiverAddress, u"李四\n上海市"_qs);
    QVERIFY(qAbs(saved.CreationDateTime.secsTo(QDateTime::currentDateTime())) < 60);
}

void TestExpressWindows::failedSaveTellsTheUser()
{
    ExpressWindowsDb e(false); // no shipment table: the insert fails
    MsgBoxRecorder recorder;
    auto dlg = shownDialog(1);
    typeNumber(dlg.get(), QStringLiteral("SF1234567890123"));
    QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    // The dialog still closes as accepted because the copy worked; a FResult_TrackID of 0 is what
    // tells that no record was stored.
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(dlg->FResult_TrackID, 0);
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("SF1234567890123")));
    QCOMPARE(recorder.Count(), 1);
    QVERIFY2(recorder.Last().text.startsWith(u"微信寄件信息已复制到剪贴板，但是这次寄件没有保存到寄件记录中。"_qs),
        qPrintable(recorder.Last().text));
    QCOMPARE(recorder.Last().flag, 16);
}

void TestExpressWindows::duplicationKeepsTheReceiver()
{
    ExpressWindowsDb e;
    QVERIFY(addTrack(2, QStringLiteral("DB1234567"), u"王五\n广州市"_qs, QDateTime::currentDateTime()));
    TDlgWxExpressTrack dlg;
    // No record 9 exists, so the call returns false; the same dialog can then be initialised from
    // record 1.
    QVERIFY(!dlg.Init_ForDuplication(9));
    QVERIFY(dlg.Init_ForDuplication(1));
    QCOMPARE(dlg.FCompanyID, 2);
    QCOMPARE(dlg.MemoReceiverAddress->toPlainText(), u"王五\n广州市"_qs);
    QCOMPARE(dlg.cboWaybillNo->currentText(), QString());
    // Nine characters of the copied shipment give 5 + 4 stars and 6 + 3 stars. The prefixes follow
    // the record's company, while the number itself is left for the user to enter.
    QCOMPARE(comboItems(dlg.cboWaybillNo), (QStringList { "", "DB123****", "", "DB1234***" }));
}

void TestExpressWindows::gridDaysAndDeleteQuestion()
{
    ExpressWindowsDb e;
    // Read once, so the stored times and the expected day texts come from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(addTrack(1, QStringLiteral("SF1000000000001"), u"赵六\n深圳市"_qs, now.addDays(-3)));
    QVERIFY(addTrack(2, QStringLiteral("DB2"), u"钱七"_qs, now));
    TFrameWxExpressTrackGrid grid;
    grid.resize(1000, 400);
    grid.show();
    QVERIFY(grid.LoadRecords_All());
    QAbstractItemModel *model = grid.Grid1->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid.Grid1->isColumnHidden(c))
            headers << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList { u"寄件时间"_qs, u"收件人地址"_qs, u"快递公司"_qs, u"快递单号"_qs, u"备注"_qs }));
    auto cell = [&](int ARow, int AColumn) { return model->index(ARow, AColumn).data().toString(); };
    // Model columns include hidden ones, so the day column is found by its header; address and
    // company are then read from the next two columns.
    int dayColumn = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == u"寄件时间"_qs)
            dayColumn = c;
    // Rows run from oldest to newest, and only today's date carries the suffix.
    QCOMPARE(cell(0, dayColumn), now.addDays(-3).toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(cell(1, dayColumn), now.toString(QStringLiteral("yyyy-MM-dd")) + u"(今天)"_qs);
    QCOMPARE(cell(0, dayColumn + 1), u"赵六，深圳市"_qs);
    QCOMPARE(cell(0, dayColumn + 2), u"顺丰快递"_qs);

    // The newest is current; No keeps it, Yes deletes it.
    MsgBoxRecorder recorder(7);
    QTest::mouseClick(grid.btnDelete, Qt::LeftButton);
    QCOMPARE(recorder.Count(), 1);
    QCOMPARE(recorder.Last().text, u"真的要删除当前微信填单记录吗？\n\n德邦快递：DB2\n收件地址：钱七"_qs);
    QCOMPARE(recorder.Last().caption, u"删除确认"_qs);
    QCOMPARE(recorder.Last().flag, 52);
    QCOMPARE(e.Db.Count(QStringLiteral("t_005_WxExpress_Track")), 2);
    // Queued for the next box only; the recorder's standing answer is 7.
    recorder.QueueAnswer(6);
    QTest::mouseClick(grid.btnDelete, Qt::LeftButton);
    QCOMPARE(e.Db.Count(QStringLiteral("t_005_WxExpress_Track")), 1);
    QCOMPARE(model->rowCount(), 1);

    // Only today's.
    QVERIFY(grid.LoadRecords_ByDateRange(
        QDateTime(now.date(), QTime(0, 0)), QDateTime(now.date().addDays(1), QTime(0, 0))));
    // The range runs from midnight to the next midnight. Today's shipment was just deleted and the
    // one left is three days old, so nothing matches.
    QCOMPARE(model->rowCount(), 0);
}

void TestExpressWindows::bottomPage()
{
    ExpressWindowsDb e;
    TestHttpServer server;
    // Set before the form exists, so that its page requests go to the local server.
    VendorSettings->ClientRootUrl = server.RootUrl();
    server.SetText(QStringLiteral("/MiniApps/App005WxExpress_Bottom"), "<html><body>bottom</body></html>");
    {
        // The inner scope destroys the form, and its browser, while the server and the database
        // are still alive.
        TWxExpressMainForm form;
        form.resize(1100, 650);
        form.show();
        form.FormActivate();
        // The look at the page, then the browser's own load of it.
        QVERIFY(QTest::qWaitFor(
            [&] { return server.CountRequests(QStringLiteral("/MiniApps/App005WxExpress_Bottom")) >= 2; }, 20000));
        QCOMPARE(server.Requests().first().Query, QStringLiteral("version=1.07"));
        QVERIFY(form.WebBrowser1);
        QCOMPARE(form.WebBrowser1->parentWidget(), form.pnlBottom);
        // It opens on today's shipments.
        QVERIFY(QTest::qWaitFor([&] { return form.frmGrid->DataSet()->Active(); }));
        QCOMPARE(form.frmTree->GetSelectedMenuItem(), form.menuWxExpress_Today);
    }
}

void TestExpressWindows::bottomPageUnreachable()
{
    ExpressWindowsDb e;
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        // With no port given, the system picks a free one. Leaving the scope closes it, so a
        // connection to that port is refused at once instead of hanging.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    VendorSettings->ClientRootUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort);
    TWxExpressMainForm form;
    form.resize(1100, 650);
    form.show();
    form.FormActivate();
    // The delayed look at the page ends without an answer: the panel stays blank, no browser.
    QTRY_VERIFY(!form.TimerDelayNavigate->isActive());
    // Waited for after the timer, since before it fires there may be no probe yet and this check
    // would pass too early.
    QTRY_VERIFY_WITH_TIMEOUT(!form.findChild<TWebPageProbe *>(), 15000);
    QVERIFY(!form.WebBrowser1);
    // Looks through all children, so a view that was made but not stored in WebBrowser1 would be
    // found too.
    QVERIFY(form.findChildren<QWebEngineView *>().isEmpty());
}

// The module makes a web view: the engine is prepared as the program prepares it.
int main(int argc, char *argv[])
{
    // Qt WebEngine has to be set up before the application object exists, which is why main() is
    // written out here instead of using QTEST_MAIN.
    TWebEngineStart::PrepareBeforeApplication();
    QApplication app(argc, argv);
    TestExpressWindows tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_express_windows.moc"
