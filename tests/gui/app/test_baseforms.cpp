// The bases of module windows and of free-standing single windows.
#include "core/config/TVendorSettings.h"
#include "core/util/TxWin.h"
#include "gui/app/TBaseChildForm.h"
#include "gui/app/TBaseFormSingle.h"
#include "gui/app/TFormAbout.h"

#include "MsgBoxRecorder.h"
#include "TestProgramFolder.h"

#include <QClipboard>
#include <QLabel>

#include "GuiTestMain.h"

// Each test builds its windows from scratch; the placement figures hold only for the 1920 x 1080
// screen set in the last lines.
class TestBaseForms : public QObject
{
    Q_OBJECT

private slots:
    void singleWindowIsPlacedAndEscCancels();
    void childFormEscapeOnlyWhenFreeStanding();
    void aboutPageLinks();
};

void TestBaseForms::singleWindowIsPlacedAndEscCancels()
{
    TBaseFormSingle form;
    form.resize(400, 301);
    // Read before show(), so the minimum must be in force without the window ever having been
    // visible.
    QCOMPARE(form.minimumSize(), QSize(200, 150));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // (1920 - 400) div 2; (1080 - 301) * 2 / 5 = 311.6, rounded.
    QCOMPARE(form.pos(), QPoint(760, 312));
    QVERIFY(form.IsFirstActive);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    // The form lives on the stack, so its result can still be read after Esc has closed it.
    QCOMPARE(form.result(), int(QDialog::Rejected));
}

void TestBaseForms::childFormEscapeOnlyWhenFreeStanding()
{
    QWidget host;
    auto *child = new TBaseChildForm(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::keyClick(child, Qt::Key_Escape);
    QVERIFY(child->isVisible()); // inside the main window Esc does nothing in the product build
    // Still 0: the key has not even begun to close the module window.
    QCOMPARE(child->ModalResult, 0);

    // Closing deletes this window, so a QPointer holds it: it turns null where a plain pointer
    // would dangle.
    QPointer<TBaseChildForm> alone = new TBaseChildForm;
    alone->show();
    QVERIFY(QTest::qWaitForWindowExposed(alone.data()));
    QTest::keyClick(alone.data(), Qt::Key_Escape);
    // Right after the key the window may be gone already or only hidden and waiting for deletion;
    // both are accepted.
    QVERIFY(alone.isNull() || !alone->isVisible());
    QTRY_VERIFY(alone.isNull()); // closing frees it
}

void TestBaseForms::aboutPageLinks()
{
    TestProgramFolder folder;
    // The globals come first, because the expected texts below are read from VendorSettings.
    folder.CreateGlobals();
    TFormAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *website = about.findChild<QLabel *>(QStringLiteral("lblWebsite"));
    auto *qq = about.findChild<QLabel *>(QStringLiteral("lblQQ"));
    QVERIFY(website && qq);
    QCOMPARE(website->text(), VendorSettings->CompanyWebsite);

    QStringList opened;
    // Stands in for the default browser and reports success by returning true.
    TxWin::SetUrlOpener([&](const QString &url) {
        opened << url;
        return true;
    });
    QTest::mouseClick(website, Qt::LeftButton);
    // The opener refers to the local list, so it is taken out again before that list goes out of
    // scope.
    TxWin::SetUrlOpener({});
    QCOMPARE(opened, QStringList { VendorSettings->CompanyWebsite });

    // Made after the website click, so the count covers the QQ click alone.
    MsgBoxRecorder boxes;
    QTest::mouseClick(qq, Qt::LeftButton);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("QQ号已经复制到剪贴板！"));
    QCOMPARE(boxes.Last().flag, 64);
    QCOMPARE(QGuiApplication::clipboard()->text(), VendorSettings->CompanyQQ);
}

MINIAPPS_GUI_TEST_MAIN_SCREEN(TestBaseForms, 1920, 1080, 96)
#include "test_baseforms.moc"
