// A terminating signal closes the main window as the user would.
#include "core/config/TMiniAppConfig.h"
#include "gui/app/TSignalCloser.h"

#include "GuiTestMain.h"
#include "MainWindowFixture.h"
#include "TestModuleForms.h"

#include <QMessageBox>
#include <QTimer>

#include <csignal>

// Raises a real signal in the test's own process while a TSignalCloser is alive, then lets the
// event loop run until the main window is hidden, with a modal box open on top of it.
class TestSignalCloser : public QObject
{
    Q_OBJECT

private slots:
    void signalClosesTheWindow_data();
    void signalClosesTheWindow();
};

void TestSignalCloser::signalClosesTheWindow_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestSignalCloser::signalClosesTheWindow()
{
    QFETCH(int, sig);
    MainWindowFixture w({ "1,甲,TestFormA", "2,乙,TestFormB" });
    QVERIFY(w.ShowAndActivate());
    // Even with a dialog of the window open.
    QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("正在等待"), QMessageBox::Ok, w.Form());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));

    // Must exist before the signal is raised: by default each of the three signals ends the
    // process, and the test with it.
    const TSignalCloser closer;
    ::raise(sig);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Form()->isVisible(), 2000);
    QVERIFY(box.isNull() || !box->isVisible());
    // The box deletes itself when closed, which clears the QPointer; deleting null then does
    // nothing.
    delete box;
}

MINIAPPS_GUI_TEST_MAIN(TestSignalCloser)
#include "test_signalcloser.moc"
