// The menu on the real main window: attached in place of the bare bar, opened by a click,
// and a screenshot of the window with the menu open.
#include "GuiTestMain.h"
#include "MainWindowFixture.h"
#include "MsgBoxRecorder.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/config/TMiniAppConfig.h"
#include "gui/menu/TMainMenuBar.h"
#include "gui/menu/TManualUpdate.h"
#include "gui/views/TMainFormInstance.h"

#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>

class TestMainWindowMenu : public QObject
{
    Q_OBJECT

private slots:
    void theMenuOpensOnTheMainWindow_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("file");
        QTest::newRow("database") << "menuDatabaseFolder"
                                  << "miniapps_mainmenu_database.png";
        QTest::newRow("about") << "menuAboutFolder"
                               << "miniapps_mainmenu_about.png";
    }

    void theMenuOpensOnTheMainWindow()
    {
        QFETCH(QString, menu);
        QFETCH(QString, file);
        QTemporaryDir home; // "D:" of the backups: the backup on exit stays out of the real home folder
        TDatabaseBackupUtils::SetHomeDirOverride(home.path());
        int updates = 0;
        TManualUpdate::SetHandler([&updates] { ++updates; });
        MainWindowFixture w(
            { "Home", "1,收发红包,TestFormA", "2,亲朋好友,TestFormB" },
            [](TMiniAppConfig *c) { c->DefaultSize = QStringLiteral("1200x680"); }, true);
        TMainForm *form = w.Form();
        auto *bar = new TMainMenuBar(form);
        form->setMenuBar(bar);
        QCOMPARE(MainFormInstance->Form, form);
        QVERIFY(w.ShowAndActivate());

        QMenu *open = bar->findChild<QMenu *>(menu);
        QVERIFY(open);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(open->menuAction()).center());
        QTRY_VERIFY(open->isVisible());
        QTest::qWait(100);

        // The popup is a window of its own: paint it over the main window where it stands.
        QImage image = form->grab().toImage();
        {
            QPainter p(&image);
            p.drawPixmap(open->mapToGlobal(QPoint(0, 0)) - form->mapToGlobal(QPoint(0, 0)), open->grab());
        }
        const QString path = QDir::temp().filePath(file);
        QVERIFY(image.save(path));
        qInfo("screenshot: %s", qPrintable(path));
        // The menu hangs below its title in the bar.
        const QPoint below = bar->mapToGlobal(bar->actionGeometry(open->menuAction()).bottomLeft());
        QVERIFY(qAbs(open->mapToGlobal(QPoint(0, 0)).y() - below.y()) <= 2);

        if (menu == QLatin1String("menuAboutFolder")) {
            // Choose "软件升级" with the keyboard, as the user would.
            QAction *update = bar->menuUpdateSoftware2;
            open->setActiveAction(update);
            QTest::keyClick(open, Qt::Key_Return);
            QTRY_COMPARE(updates, 1);
        } else {
            // The backup entries were built on opening.
            bool found = false;
            for (QAction *a : open->actions())
                found = found || a->text().startsWith(QStringLiteral("打开备份文件夹 "));
            QVERIFY(found);
            open->hide();
        }
        TManualUpdate::SetHandler({});
        w.Destroy();
        TDatabaseBackupUtils::SetHomeDirOverride(QString());
    }
};

MINIAPPS_GUI_TEST_MAIN_SCREEN(TestMainWindowMenu, 1920, 1080, 96)
#include "test_mainwindowmenu.moc"
