// The about dialog and the label classes it is made of, on real widgets.
#include "MenuTestMain.h"
#include "MsgBoxRecorder.h"
#include "TestProgramFolder.h"

#include "core/backup/TxBackupShell.h"
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/util/TxWin.h"
#include "gui/menu/TDlgAbout.h"
#include "gui/menu/TKorLinkLabel.h"
#include "gui/menu/TNoSkinLabel.h"

#include <QClipboard>
#include <QPushButton>

namespace {
// The colour most used by the text pixels of a label (anything not the background).
QColor textColour(QWidget *AWidget)
{
    // The corner pixel stands for the background, so this works for a widget whose top left corner
    // holds no part of the text.
    const QImage image = AWidget->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ++counts[image.pixel(x, y)];
    // A widget of one flat colour leaves the counts empty, and the background itself is returned.
    QRgb best = background;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            // The comparison is strict, so of two equally frequent colours the one met first in
            // the hash order stays, and that order is not fixed.
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

// Glyph edges are smoothed: the text colour is near, not equal to, the colour asked for.
bool near(const QColor &A, const QColor &B)
{
    // Each channel may differ by 16 on its own. For a wanted (0, 128, 0), a pixel of (10, 120, 5)
    // passes, while magenta (255, 0, 255) already fails on red.
    return qAbs(A.red() - B.red()) <= 16 && qAbs(A.green() - B.green()) <= 16 && qAbs(A.blue() - B.blue()) <= 16;
}
} // namespace

// QTest runs init() before and cleanup() after each test slot. The handlers set there turn a click
// into an entry of FOpened or FShell, so the tests can compare what a label asked to open.
class TestAboutDialog : public QObject
{
    Q_OBJECT

private:
    QStringList FOpened;
    QStringList FShell;

private slots:
    void init()
    {
        FOpened.clear();
        FShell.clear();
        // Returning true reports to the caller that the address was opened.
        TxWin::SetUrlOpener([this](const QString &AUrl) {
            FOpened << AUrl;
            return true;
        });
        // The brackets around the choice are needed, as + binds tighter than ?: and would
        // otherwise join the path to "open:" alone. The prefix keeps the two kinds of request
        // apart in one list.
        TxBackupShell::SetHandler([this](const QString &APath, bool ASelect) {
            FShell << (ASelect ? "select:" : "open:") + APath;
            return true;
        });
    }

    void cleanup()
    {
        // Both handlers capture this object, so they are taken out again after each test, also
        // after one that failed half way.
        TxWin::SetUrlOpener({});
        TxBackupShell::SetHandler({});
    }

    void theTextsShown()
    {
        // The folder and the globals come before the dialog, because the expected texts are read
        // from App. Being declared first, the folder is also destroyed after the dialog.
        TestProgramFolder folder(6);
        folder.CreateGlobals();
        App->Init_FdbFilePath();
        TDlgAbout dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("关于软件"));
        QCOMPARE(dlg.size(), QSize(496, 266));
        QCOMPARE(dlg.lblSoftwareNameAndVersion->text(), QStringLiteral("蓝橙·红包礼金管理 V1.0.0"));
        QCOMPARE(dlg.lblSoftwareNameAndVersion->FontColor(), QColor(Qt::red));
        QVERIFY(dlg.lblSoftwareNameAndVersion->font().bold());
        QCOMPARE(dlg.lblVersion->text(), QStringLiteral("软件版本：1.0.0"));
        QCOMPARE(dlg.lblAddress->text(), QStringLiteral("联系地址：浙江省杭州市西湖区文三路"));
        QCOMPARE(dlg.lblTel->text(), QStringLiteral("联系电话：0571-88886666"));
        QCOMPARE(dlg.lblQQ->text(), QStringLiteral("800012345"));
        QCOMPARE(dlg.lblWebsite->text(), QStringLiteral("https://www.lancheng.example"));
        // The two paths depend on where the test folder lies, so they are compared with what App
        // reports and not with fixed texts.
        QCOMPARE(dlg.lblWorkDir->text(), App->ExeDirWithSlant());
        QCOMPARE(dlg.lblDatabase2->text(), App->fdbFilePath);
        QCOMPARE(dlg.lblVersion->FontColor(), QColor(0, 128, 0));
        QCOMPARE(dlg.imgQrcode->size(), QSize(129, 129));
        dlg.show();
        // isVisible() is true for a child only when its window is shown too, so the visibility
        // checks have to follow show().
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(dlg.lblDatabase1->isVisible() && dlg.lblDatabase2->isVisible());
        QVERIFY(dlg.btnOK->isVisible());
        QVERIFY(!dlg.btnCancel->isVisible());
        // Every text fits inside the dialog.
        for (QLabel *label : dlg.findChildren<QLabel *>())
            QVERIFY2(label->geometry().right() <= dlg.ClientArea()->width(), qPrintable(label->objectName()));
        // mouseClick delivers press and release directly, so the dialog's reaction can be checked
        // on the next line without waiting.
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
    }

    void withoutDatabaseTheDataLineIsHidden()
    {
        TestProgramFolder folder(2);
        folder.CreateGlobals();
        // Guards the premise of the test: if this configuration gained a database, the hidden
        // labels below would be expected for the wrong reason.
        QVERIFY(!CurrentAppConfig->UseFdb);
        TDlgAbout dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(!dlg.lblDatabase1->isVisible());
        QVERIFY(!dlg.lblDatabase2->isVisible());
        // A visible neighbour proves that the two labels are hidden by themselves and not because
        // the whole dialog is.
        QVERIFY(dlg.lblWorkDir->isVisible());
    }

    void theLinksOfTheDialog()
    {
        TestProgramFolder folder(6);
        folder.CreateGlobals();
        App->Init_FdbFilePath();
        // The recorder has to exist before the click on lblQQ, whose message is read back from it.
        MsgBoxRecorder boxes;
        TDlgAbout dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // A known other value goes in first, so a number left over from an earlier copy cannot
        // make the comparison pass.
        QApplication::clipboard()->setText("before");
        QTest::mouseClick(dlg.lblQQ, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("800012345"));
        QCOMPARE(boxes.Last().text, QStringLiteral("QQ号已经复制到剪贴板"));
        QCOMPARE(boxes.Last().flag, 64);
        QCOMPARE(boxes.Last().caption, QString());
        QTest::mouseClick(dlg.lblWebsite, Qt::LeftButton);
        QCOMPARE(FOpened, QStringList { "https://www.lancheng.example" });
        QTest::mouseClick(dlg.lblWorkDir, Qt::LeftButton);
        QTest::mouseClick(dlg.lblDatabase2, Qt::LeftButton);
        // The order of the clicks is the order of the entries: the work folder is opened, while
        // the database file is shown selected.
        QCOMPARE(FShell, (QStringList { "open:" + App->ExeDirWithSlant(), "select:" + App->fdbFilePath }));
    }

    void aLinkLabelOpensItsUrlOnlyWhenAsked()
    {
        QWidget host;
        // The host owns the label and deletes it at the end of the test.
        auto *link = new TKorLinkLabel(QStringLiteral("网站"), &host);
        link->Url = QStringLiteral("https://example.com/a");
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy clicks(link, &TKorLinkLabel::clicked);
        // With the switch off, which is the default checked here, a click still emits clicked()
        // but leaves Url unopened.
        QVERIFY(!link->UrlAutoOpen);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(FOpened.isEmpty());
        link->UrlAutoOpen = true;
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(FOpened, QStringList { "https://example.com/a" });
        // Neither a right click nor a click on the disabled label may count. Two left clicks went
        // before, the second with UrlAutoOpen on, so the totals stay at two signals and one opened
        // address.
        QTest::mouseClick(link, Qt::RightButton);
        link->setEnabled(false);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(FOpened.size(), 1);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->FontColor(), QColor(Qt::blue));
        QCOMPARE(link->font().pointSizeF(), 9.0);
    }

    void aLinkLabelIsUnderlinedWhileTheMouseIsOver()
    {
        QWidget host;
        auto *link = new TKorLinkLabel(QStringLiteral("网站"), &host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The enter event is built by hand and sent directly, so the result does not depend on
        // where the real pointer is.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), link->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(link, &enter);
        QVERIFY(link->font().underline());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QVERIFY(!link->font().underline());
        link->setEnabled(false);
        // sendEvent does not take ownership, so the same event object can be sent again, this time
        // to a disabled label that must stay without underline.
        QApplication::sendEvent(link, &enter);
        QVERIFY(!link->font().underline());
    }

    void aNoSkinLabelKeepsItsColourWhateverThePalette()
    {
        QWidget host;
        host.setStyleSheet(QString()); // no sheet: the palette decides unless the label overrides it
        // Full block characters at a large size give big areas of pure text colour, so smoothed
        // edges cannot win the count in textColour().
        auto *label = new TNoSkinLabel(QStringLiteral("██████"), &host);
        QFont f = label->font();
        f.setPointSize(20);
        label->setFont(f);
        label->adjustSize();
        host.resize(label->size() + QSize(10, 10));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(near(textColour(label), QColor(0, 128, 0)));
        // Magenta is far from the label's green in every channel, so a label that followed its
        // palette would fail the next check.
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::magenta);
        label->setPalette(p);
        QVERIFY(near(textColour(label), QColor(0, 128, 0)));
        label->SetFontColor(QColor(200, 0, 0));
        QVERIFY(near(textColour(label), QColor(200, 0, 0)));
        QVERIFY(!label->autoFillBackground());
    }
};

MINIAPPS_MENU_TEST_MAIN(TestAboutDialog)
#include "test_aboutdialog.moc"
