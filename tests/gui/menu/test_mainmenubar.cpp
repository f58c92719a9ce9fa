// The main menu on real widgets: its items, what each visible one does, the menus that fill
// themselves when opened, and the menu open on the real main window.
#include "MenuTestMain.h"
#include "ModalAnswer.h"
#include "MsgBoxRecorder.h"
#include "TestProgramFolder.h"

#include "core/backup/TDatabaseBackupUtils.h"
#include "core/backup/TxBackupShell.h"
#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TVendorSettings.h"
#include "core/settings/TOptions.h"
#include "core/util/TProcedure.h"
#include "core/util/TxWin.h"
#include "giftbook/import/TFormImportRedPacketData.h"
#include "gui/backup/TBackupMenuItems.h"
#include "gui/menu/TDlgAbout.h"
#include "gui/menu/TMainMenuBar.h"
#include "gui/menu/TManualUpdate.h"
#include "gui/menu/TToolPrograms.h"
#include "gui/views/TMainFormInstance.h"

#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

namespace {
// A client site on 127.0.0.1 that answers every request with one body and counts requests.
class TinySite : public QObject
{
public:
    // The server works in the thread of the test, so a request is answered only while an event
    // loop runs there.
    explicit TinySite(const QByteArray &ABody, int AStatus = 200)
        : FBody(ABody)
        , FStatus(AStatus)
    {
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket *s = FServer.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request may arrive in several pieces. They are gathered in FRequest until
                    // the empty line that ends the headers, and the buffer is cleared once the
                    // request has been counted. The buffer is shared by the connections, which
                    // suits requests that come one after another.
                    FRequest += s->readAll();
                    if (!FRequest.contains("\r\n\r\n"))
                        return;
                    ++Requests;
                    // The second word of the request line is the path: "GET /a HTTP/1.1" gives
                    // "/a". value(1) yields an empty text where there is no second word.
                    Paths << QString::fromLatin1(FRequest.split(' ').value(1));
                    FRequest.clear();
                    // The length is that of the encoded body in bytes, not in characters, which
                    // matters for the Chinese texts.
                    s->write("HTTP/1.1 " + QByteArray::number(FStatus)
                        + " X\r\nContent-Type: text/plain; charset=utf-8\r\n"
                          "Content-Length: "
                        + QByteArray::number(FBody.size()) + "\r\nConnection: close\r\n\r\n" + FBody);
                    // disconnectFromHost() first sends what is still waiting to be written, so the
                    // answer is not cut off.
                    s->disconnectFromHost();
                });
                // The socket is deleted later through the event loop, as it is still emitting its
                // own signal at this point.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // No port is given, so the system picks a free one and Root() reads it back.
        FServer.listen(QHostAddress::LocalHost);
    }
    QString Root() const { return QStringLiteral("http://127.0.0.1:%1").arg(FServer.serverPort()); }
    int Requests = 0;
    QStringList Paths;

private:
    QTcpServer FServer;
    QByteArray FBody;
    int FStatus;
    QByteArray FRequest;
};

// Returns the texts of the actions strictly between two marker actions, whether they are visible
// or not. With the markers at 2 and 5 it gives those at 3 and 4.
QStringList captionsBetween(QMenu *AMenu, QAction *AFrom, QAction *ATo)
{
    const QList<QAction *> all = AMenu->actions();
    QStringList result;
    // indexOf() gives -1 for an action that is not in the menu. A missing AFrom makes i start at
    // 0, which fails i >= 1, and a missing ATo makes the upper bound -1, so both cases give an
    // empty list.
    for (qsizetype i = all.indexOf(AFrom) + 1; i >= 1 && i < all.indexOf(ATo); ++i)
        result << all.at(i)->text();
    return result;
}

// Opens a menu of the bar as the user does (a click on its title) and closes it again.
void openAndClose(QMenuBar *ABar, QMenu *AMenu)
{
    // Going through the title makes the menu open by itself, so whatever it does on opening runs
    // as it does for the user. A failed check in this helper returns from the helper alone, though
    // the running test is still marked as failed.
    QTest::mouseClick(ABar, Qt::LeftButton, {}, ABar->actionGeometry(AMenu->menuAction()).center());
    QTRY_VERIFY(AMenu->isVisible());
    AMenu->hide();
    QTRY_VERIFY(!AMenu->isVisible());
}
} // namespace

// Each test gets a fresh program folder, window and menu bar from init(), by way of makeWindow().
// What the menu items cause is collected in the lists and the counter by handlers, and read there
// by the tests.
class TestMainMenuBar : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the window goes before the folder it was built
    // on.
    std::unique_ptr<TestProgramFolder> FFolder;
    std::unique_ptr<QMainWindow> FWindow;
    // Owned by the window, so it is valid only as long as FWindow is, and makeWindow() replaces
    // it.
    TMainMenuBar *FBar = nullptr;
    QStringList FOpenedUrls;
    QStringList FShellPaths;
    int FUpdates = 0;
    QTemporaryDir FHome;

    void makeWindow(int AAppID)
    {
        // The old window is destroyed before its folder, and both are gone before a new set of
        // globals is made. This lets a test call makeWindow() again for another mini app.
        FWindow.reset();
        FFolder.reset();
        FFolder = std::make_unique<TestProgramFolder>(AAppID);
        FFolder->CreateGlobals();
        // The database path and the vendor address are set between making the globals and building
        // the bar, so the bar finds them ready.
        App->Init_FdbFilePath();
        // A local address in place of a real site. The tests that fetch something put the address
        // of a TinySite here before they open the menu.
        VendorSettings->ClientRootUrl = QStringLiteral("http://127.0.0.1:9");
        FWindow = std::make_unique<QMainWindow>();
        FBar = new TMainMenuBar(FWindow.get());
        FWindow->setMenuBar(FBar);
        FWindow->setCentralWidget(new QWidget);
        // A fixed place and size, against which topmostTogglesAndKeepsThePlace() can notice a
        // shift.
        FWindow->setGeometry(100, 80, 900, 500);
        MainFormInstance->Form = FWindow.get();
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    }

private slots:
    void init()
    {
        FOpenedUrls.clear();
        FShellPaths.clear();
        FUpdates = 0;
        // The handlers are installed before makeWindow(), so they are already in place while the
        // window is built.
        TxWin::SetUrlOpener([this](const QString &AUrl) {
            FOpenedUrls << AUrl;
            return true;
        });
        TxBackupShell::SetHandler([this](const QString &APath, bool ASelect) {
            FShellPaths << (ASelect ? QStringLiteral("select:") : QStringLiteral("open:")) + APath;
            return true;
        });
        TManualUpdate::SetHandler([this] { ++FUpdates; });
        TDatabaseBackupUtils::SetHomeDirOverride(FHome.path());
        // Mini app 6 is the standard case and has a database. A test that needs another one calls
        // makeWindow() itself.
        makeWindow(6);
    }

    void cleanup()
    {
        // Window first, then folder, as in makeWindow(), and both while the handlers are still
        // installed.
        FWindow.reset();
        FFolder.reset();
        TxWin::SetUrlOpener({});
        TxBackupShell::SetHandler({});
        TManualUpdate::SetHandler({});
        // Just one test sets a starter, and it refers to a local list of that test. Clearing it
        // here also covers the case where that test ends early.
        TToolPrograms::SetStarter({});
        TDatabaseBackupUtils::SetHomeDirOverride(QString());
    }

    void items_data()
    {
        // The object name is the key of a row because captions repeat: 软件升级 and 打开蓝橙文件夹 each
        // belong to more than one item. The third column is the item's own visible flag, read
        // without opening a menu.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::newRow("N1") << "N1"
                            << "系统" << true;
        QTest::newRow("N5") << "N5"
                            << "置顶，让本软件显示在最前方" << false;
        QTest::newRow("menuUpdateSoftware1") << "menuUpdateSoftware1"
                                             << "软件升级" << true;
        QTest::newRow("menuCreateDesktopShortcut") << "menuCreateDesktopShortcut"
                                                   << "创建桌面快递方式" << true;
        QTest::newRow("menuLocateWorkFolder1") << "menuLocateWorkFolder1"
                                               << "打开蓝橙文件夹" << true;
        QTest::newRow("menuLocateWorkFolder2") << "menuLocateWorkFolder2"
                                               << "打开蓝橙文件夹" << false;
        QTest::newRow("N4") << "N4"
                            << "工具箱" << true;
        QTest::newRow("menuWindowsCalc") << "menuWindowsCalc"
                                         << "Windows 计算器" << true;
        QTest::newRow("menuWindowsNotepad") << "menuWindowsNotepad"
                                            << "Windows 记事本" << true;
        QTest::newRow("menuWindowsCmd") << "menuWindowsCmd"
                                        << "Windows 命令行" << true;
        QTest::newRow("Windows1") << "Windows1"
                                  << "Windows 画图" << false;
        QTest::newRow("menuOpenWindowsControlPanel") << "menuOpenWindowsControlPanel"
                                                     << "打开 Windows 控制面板" << false;
        QTest::newRow("menuDatabaseFolder") << "menuDatabaseFolder"
                                            << "数据库" << true;
        QTest::newRow("menuImportData") << "menuImportData"
                                        << "导入数据" << false;
        QTest::newRow("menuDataHelp001") << "menuDataHelp001"
                                         << "重装电脑怎么办？" << true;
        QTest::newRow("menuDataHelp002") << "menuDataHelp002"
                                         << "换新电脑怎么办？" << true;
        QTest::newRow("menuDataHelp003") << "menuDataHelp003"
                                         << "硬盘坏了怎么办？" << false;
        QTest::newRow("N28") << "N28"
                             << "打开蓝橙文件夹" << false;
        QTest::newRow("menuOpenBackupFolder_Mod") << "menuOpenBackupFolder_Mod"
                                                  << "打开备份文件夹" << false;
        QTest::newRow("N31") << "N31"
                             << "备份数据库" << false;
        QTest::newRow("N32") << "N32"
                             << "恢复数据库" << false;
        QTest::newRow("N34") << "N34"
                             << "数据库备份设置" << true;
        QTest::newRow("menuPopularSoftwareFolder") << "menuPopularSoftwareFolder"
                                                   << "蓝橙其它软件" << true;
        QTest::newRow("menuOtherSoftware_More") << "menuOtherSoftware_More"
                                                << "更多蓝橙软件..." << true;
        // This hidden item marks where the fetched entries begin. Its caption is the prefix they
        // carry and its icon is the one they show.
        QTest::newRow("menuPopularMiniApp_Mod") << "menuPopularMiniApp_Mod"
                                                << "蓝橙·" << false;
        QTest::newRow("menuAboutFolder") << "menuAboutFolder"
                                         << "关于" << true;
        // The address inside the caption belongs to the test's vendor data, so these captions show
        // that the texts are filled in and not fixed.
        QTest::newRow("menuOpenDefaultWebBrowser") << "menuOpenDefaultWebBrowser"
                                                   << "官方网站 https://www.lancheng.example （默认浏览器）" << true;
        QTest::newRow("menuOpenIE") << "menuOpenIE"
                                    << "官方网站 https://www.lancheng.example （IE浏览器）" << true;
        QTest::newRow("menuContactWebsite") << "menuContactWebsite"
                                            << "联系蓝橙 - 网站：https://www.lancheng.example" << true;
        QTest::newRow("menuContactQQ") << "menuContactQQ"
                                       << "联系蓝橙 - QQ号：800012345" << true;
        QTest::newRow("menuUpdateSoftware2") << "menuUpdateSoftware2"
                                             << "软件升级" << true;
        QTest::newRow("menuTopMost") << "menuTopMost"
                                     << "软件置顶" << true;
        QTest::newRow("menuIntroduction") << "menuIntroduction"
                                          << "软件说明" << false;
        QTest::newRow("menuAbout") << "menuAbout"
                                   << "关于软件" << true;
        QTest::newRow("menuDevFolder") << "menuDevFolder"
                                       << "【Dev开发测试】" << false;
    }

    void items()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        // The search goes through all levels below the bar and finds actions only. For a menu such
        // as menuDatabaseFolder the name must therefore be on the action of the menu.
        QAction *action = FBar->findChild<QAction *>(name);
        // Ends the row here with the missing name, before the null pointer would be used.
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->isVisible(), visible);
    }

    void theMenusInOrder()
    {
        QStringList titles;
        for (QAction *a : FBar->actions())
            if (a->isVisible())
                titles << a->text();
        // Hidden titles are left out of the list, so the developer menu must not show up here.
        QCOMPARE(titles, (QStringList { "系统", "工具箱", "数据库", "蓝橙其它软件", "关于" }));
        QVERIFY(!FBar->menuTopMost->isChecked());
        // The flag is still set because no menu has been opened, and the first opening of the
        // software menu uses it up.
        QVERIFY(FBar->IsFirstClickOtherSoftwareMenu);
    }

    void aMiniAppWithoutDatabaseHasNoDatabaseMenu()
    {
        // Replaces the window made by init(). FBar points to the new bar from here on.
        makeWindow(2);
        QVERIFY(!CurrentAppConfig->UseFdb);
        QVERIFY(!FBar->menuDatabaseFolder->menuAction()->isVisible());
    }

    void helpTextsThenTheWorkFolder_data()
    {
        // The #13#10 marks in the texts are ordinary characters in this table. The test passes the
        // expected text through MsgBoxText() before it compares it with the recorded one.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("reinstall")
            << "menuDataHelp001"
            << "重装电脑系统时，请只装C盘，其它盘不要去动。#13#10#13#10"
               "蓝橙软件是绿色软件，蓝橙软件默认安装在D盘，重装C盘系统盘，对蓝橙没有影响。#13#10#13#10"
               "如果你把蓝橙软件装在了C盘，请先将蓝橙软件移到D盘或者E盘，再重装电脑系统。#13#10#13#10"
               "蓝橙默认安装位置为 D:\\蓝橙软件\\#13#10#13#10"
               "点击【确定】之后，系统自动打开蓝橙软件文件夹。#13#10#13#10";
        QTest::newRow("new computer") << "menuDataHelp002"
                                      << "蓝橙软件为绿色软件，换电脑时，请将整个蓝橙文件夹复制到新电脑上。#13#10#13#10"
                                         "点击【确定】之后，系统自动打开蓝橙软件文件夹。";
    }

    void helpTextsThenTheWorkFolder()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        MsgBoxRecorder boxes;
        // trigger() runs the connected code before it returns, so the box and the opened folder
        // can be checked straight away.
        FBar->findChild<QAction *>(item)->trigger();
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().text, TProcedure::MsgBoxText(text));
        QCOMPARE(boxes.Last().flag, 64);
        QCOMPARE(boxes.Last().caption, QString());
        // After the box, the program's folder opens with the program selected.
        QCOMPARE(FShellPaths, QStringList { "select:" + QCoreApplication::applicationFilePath() });
    }

    void theDesktopLauncher()
    {
        QTemporaryDir config;
        // The folder is named but not created, so making the launcher has to create it as well.
        const QString desktop = config.filePath(QStringLiteral("桌面"));
        QFile dirs(config.filePath(QStringLiteral("user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        // The desktop folder is looked up in user-dirs.dirs below XDG_CONFIG_HOME. Pointing both
        // at a temporary folder keeps the launcher off the real desktop.
        dirs.write(("XDG_DESKTOP_DIR=\"" + desktop + "\"\n").toUtf8());
        // Closing writes the buffered text out, so the file is complete before the menu item reads
        // it.
        dirs.close();
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        MsgBoxRecorder boxes;
        FBar->menuCreateDesktopShortcut->trigger();
        const QString file = desktop + QStringLiteral("/蓝橙红包礼金管理.desktop");
        QVERIFY(QFileInfo(file).isFile());
        QVERIFY(QFileInfo(file).isExecutable());
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().text, QStringLiteral("成功创建了桌面快捷方式【蓝橙红包礼金管理】"));
        QCOMPARE(boxes.Last().flag, 64);
        QCOMPARE(boxes.Last().caption, QStringLiteral("创建成功"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString entry = QString::fromUtf8(f.readAll());
        QVERIFY(entry.contains(QStringLiteral("Name=蓝橙红包礼金管理\n")));
        QVERIFY(entry.contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\"\n"));
        f.close();
        // A second time replaces the launcher.
        FBar->menuCreateDesktopShortcut->trigger();
        QCOMPARE(boxes.Count(), 2);
        // One file after two runs shows that the launcher was overwritten and not added under a
        // second name.
        QCOMPARE(QDir(desktop).entryList(QDir::Files).size(), 1);

        // A desktop that cannot be written: the failure is said, not a success.
        QVERIFY(QDir(desktop).removeRecursively());
        // An ordinary file at the path of the desktop folder makes it impossible to create the
        // folder or a file in it. Unlike removed permissions, this also holds for a user with full
        // rights.
        QFile blocker(desktop);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FBar->menuCreateDesktopShortcut->trigger();
        QCOMPARE(boxes.Count(), 3);
        QCOMPARE(boxes.Last().flag, 16);
        QCOMPARE(boxes.Last().caption, QStringLiteral("创建失败"));
        // Only the beginning is compared, which leaves room for a reason after it.
        QVERIFY(boxes.Last().text.startsWith(QStringLiteral("创建桌面快捷方式【蓝橙红包礼金管理】失败！")));
        qunsetenv("XDG_CONFIG_HOME");
    }

    void theDatabaseMenuRebuildsItsBackupEntriesWhenOpened()
    {
        QMenu *menu = FBar->menuDatabaseFolder;
        // Before the first opening nothing stands between the two markers, so the entries found
        // later come from opening the menu.
        QVERIFY(captionsBetween(menu, FBar->menuOpenBackupFolder_Mod, FBar->menuOpenBackupFolder_End).isEmpty());
        openAndClose(FBar, menu);
        // The expected folder comes from the same function the backup uses, which depends on the
        // home folder set in init().
        const QString root = TDatabaseBackupUtils::GetCurrentAppBackupRootDir("D:");
        QCOMPARE(captionsBetween(menu, FBar->menuOpenBackupFolder_Mod, FBar->menuOpenBackupFolder_End),
            QStringList { TBackupMenuItems::CaptionPrefix + " " + root });
        // A timed backup disk switched on in between appears at the next opening, once.
        QTemporaryDir disk;
        // The options change while the window exists, so the new disk can show up only if the menu
        // reads them again on opening.
        Options->DatabaseBackup->TimerBackupUsed = true;
        Options->DatabaseBackup->TimerBackupDisk1 = disk.path();
        openAndClose(FBar, menu);
        // The second opening is the real check. One entry was there before, and two openings that
        // only appended two each would leave 1 + 2 + 2 = 5 where 2 are expected.
        openAndClose(FBar, menu);
        const QStringList entries
            = captionsBetween(menu, FBar->menuOpenBackupFolder_Mod, FBar->menuOpenBackupFolder_End);
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries.contains(
            TBackupMenuItems::CaptionPrefix + " " + TDatabaseBackupUtils::GetCurrentAppBackupRootDir(disk.path())));
        // A click opens the folder (here its nearest existing parent, as nothing is backed up yet).
        const QList<QAction *> all = menu->actions();
        // The entry directly after the marker is the first generated one.
        all.at(all.indexOf(FBar->menuOpenBackupFolder_Mod) + 1)->trigger();
        QCOMPARE(FShellPaths.size(), 1);
        QVERIFY(FShellPaths.first().startsWith("open:"));
    }

    void popularMiniAppsAreFetchedOnFirstOpeningOnly()
    {
        // Each line holds a number, a name and a caption. From [005_WxExpress_微信扫码寄件] come the
        // object name ending in 005_WxExpress, the caption 蓝橙·微信扫码寄件 and the AppIDName in the
        // address.
        TinySite site(QStringLiteral("[001_Sum_求和计算器]\r\n[005_WxExpress_微信扫码寄件]\r\n").toUtf8());
        // Set after the bar was built but before the menu is opened, which is enough because the
        // address is read at the time of the fetch.
        VendorSettings->ClientRootUrl = site.Root();
        QMenu *menu = FBar->menuPopularSoftwareFolder;
        openAndClose(FBar, menu);
        // There is no waiting here, so the fetch has to be finished by the time openAndClose()
        // returns.
        QCOMPARE(site.Requests, 1);
        QVERIFY(site.Paths.first().startsWith("/MiniApps/GetPopularMiniAppsString"));
        QVERIFY(!FBar->IsFirstClickOtherSoftwareMenu);
        QCOMPARE(captionsBetween(menu, FBar->menuPopularMiniApp_Mod, FBar->menuPopularMiniApp_End),
            (QStringList { "蓝橙·求和计算器", "蓝橙·微信扫码寄件" }));
        openAndClose(FBar, menu);
        // The second opening sends no request, and the two entries of the first one are neither
        // lost nor doubled.
        QCOMPARE(site.Requests, 1);
        QCOMPARE(captionsBetween(menu, FBar->menuPopularMiniApp_Mod, FBar->menuPopularMiniApp_End).size(), 2);

        QAction *item = FBar->findChild<QAction *>("menuPopularMiniApp__005_WxExpress");
        QVERIFY(item);
        // Equal cache keys mean that both actions share the same icon, without comparing pixels.
        QCOMPARE(item->icon().cacheKey(), FBar->menuPopularMiniApp_Mod->icon().cacheKey());
        item->trigger();
        // The page opens on the public website, although the list itself came from the address in
        // ClientRootUrl.
        QCOMPARE(FOpenedUrls, QStringList { "https://www.lancheng.example/Home/MiniApps?AppIDName=005_WxExpress" });
        FBar->menuOtherSoftware_More->trigger();
        QCOMPARE(FOpenedUrls.last(), QStringLiteral("https://www.lancheng.example/Home/ProductList"));
    }

    void aFailedFetchKeepsTheFixedItemsAndIsNotRepeated()
    {
        TinySite site("oops", 500);
        VendorSettings->ClientRootUrl = site.Root();
        QMenu *menu = FBar->menuPopularSoftwareFolder;
        // Counts every action of the menu, hidden ones and separators included, so any addition
        // would be noticed.
        const int fixed = menu->actions().size();
        openAndClose(FBar, menu);
        openAndClose(FBar, menu);
        // Two openings and one request: a failed fetch uses up the first opening just as a
        // successful one does.
        QCOMPARE(site.Requests, 1);
        QCOMPARE(menu->actions().size(), fixed);
    }

    void theAboutMenuItems()
    {
        MsgBoxRecorder boxes;
        FBar->menuOpenDefaultWebBrowser->trigger();
        FBar->menuOpenIE->trigger();
        FBar->menuContactWebsite->trigger();
        // The item named after IE leads to the same address, through the same opener, as the one
        // for the default browser.
        QCOMPARE(FOpenedUrls,
            (QStringList { "https://www.lancheng.example", "https://www.lancheng.example",
                "https://www.lancheng.example/Home/Contact" }));
        // Overwrites whatever the clipboard held, so the number found afterwards was put there by
        // the menu item.
        QApplication::clipboard()->setText("before");
        FBar->menuContactQQ->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("800012345"));
        QCOMPARE(boxes.Last().text, QStringLiteral("QQ号 800012345 已经复制到剪贴板！"));
        QCOMPARE(boxes.Last().flag, 64);
        QCOMPARE(boxes.Last().caption, QStringLiteral("复制成功"));
        FBar->menuUpdateSoftware1->trigger();
        FBar->menuUpdateSoftware2->trigger();
        // The items in the two menus lead to the same update handler, one call each.
        QCOMPARE(FUpdates, 2);
    }

    void topmostTogglesAndKeepsThePlace()
    {
        // Changing the window flags makes Qt hide the window and may set it up anew. The item must
        // therefore show it again in the same place, which is why visibility and geometry are
        // checked after both switches.
        const QRect before = FWindow->geometry();
        FBar->menuTopMost->trigger();
        QVERIFY(FBar->menuTopMost->isChecked());
        QVERIFY(FWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(FWindow->isVisible());
        QCOMPARE(FWindow->geometry(), before);
        FBar->menuTopMost->trigger();
        QVERIFY(!FBar->menuTopMost->isChecked());
        QVERIFY(!FWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(FWindow->isVisible());
        QCOMPARE(FWindow->geometry(), before);
    }

    void theToolsStartTheFirstInstalledProgram()
    {
        QTemporaryDir bin;
        // Both calculators are present, so the expected kcalc shows which one is preferred. The
        // order of this list has no influence.
        for (const char *name : { "xcalc", "kcalc", "mousepad", "xterm" }) {
            QFile f(bin.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.close();
            // The execute permission makes these small files count as installed programs.
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QByteArray oldPath = qgetenv("PATH");
        // PATH is replaced and not extended, so programs really installed on the computer cannot
        // affect the result.
        qputenv("PATH", bin.path().toLocal8Bit());
        QStringList started;
        // The starter notes the program and reports success without running it. The file name
        // alone is kept, as the folder differs from run to run.
        TToolPrograms::SetStarter([&started](const QString &AProgram) {
            started << QFileInfo(AProgram).fileName();
            return true;
        });
        MsgBoxRecorder boxes;
        FBar->menuWindowsCalc->trigger();
        FBar->menuWindowsNotepad->trigger();
        FBar->menuWindowsCmd->trigger();
        QCOMPARE(started, (QStringList { "kcalc", "mousepad", "xterm" }));
        QCOMPARE(boxes.Count(), 0);
        // Nothing installed: said so, nothing started.
        qputenv("PATH", QTemporaryDir().path().toLocal8Bit());
        // The folder now in PATH is gone already, since the temporary QTemporaryDir lived just to
        // the end of its statement. No calculator can be found there.
        FBar->menuWindowsCalc->trigger();
        // Restored ahead of the comparisons below, because a failing one leaves the function at
        // once.
        qputenv("PATH", oldPath);
        // Still the three programs from before, so the last click started nothing and led to the
        // one box.
        QCOMPARE(started.size(), 3);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Last().flag, 48);
    }

    void theAboutDialogOpensFromTheMenu()
    {
        QString title;
        // Has to be set up before trigger(), which does not return until the modal dialog is
        // closed.
        ModalAnswer answer([&title](QWidget *w) {
            if (qobject_cast<TDlgAbout *>(w))
                title = w->windowTitle();
            // Whatever window appears is closed, so a wrong one cannot block the test. The title
            // then stays empty and the last comparison fails.
            w->close();
        });
        FBar->menuAbout->trigger();
        QVERIFY(answer.Answered());
        QCOMPARE(title, QStringLiteral("关于软件"));
    }

    void theDeveloperMenuReachesTheImport()
    {
        // The menu is hidden from the user, yet its actions exist and can be triggered from code.
        QVERIFY(!FBar->menuDevFolder->menuAction()->isVisible());
        QString cls;
        ModalAnswer answer([&cls](QWidget *w) {
            // The class name is noted as text before the window is closed, as the widget may be
            // gone once trigger() returns.
            cls = QString::fromLatin1(w->metaObject()->className());
            w->close();
        });
        FBar->menuDevImportRedPacketData->trigger();
        QVERIFY(answer.Answered());
        QCOMPARE(cls, QStringLiteral("TFormImportRedPacketData"));
        // Until this call the title is the plain 【Dev开发测试】 listed in items_data(). The call adds
        // the name of the database file.
        FBar->Set_DevFolderCaption();
        QCOMPARE(FBar->menuDevFolder->title(), QStringLiteral("【Dev开发测试 - mini006.fdb】"));
        FBar->menuDevLocateFdb->trigger();
        // The database file is shown selected in its folder and not opened.
        QCOMPARE(FShellPaths.last(), "select:" + App->fdbFilePath);
    }
};

MINIAPPS_MENU_TEST_MAIN(TestMainMenuBar)
#include "test_mainmenubar.moc"
