// The desktop launcher's entry: a path with characters the launcher syntax gives meaning to
// still starts exactly that program.
#include "gui/menu/TDesktopLauncher.h"

#include <QTemporaryDir>
#include <QtTest>

class TestDesktopLauncher : public QObject
{
    Q_OBJECT

private slots:
    void quoting_data()
    {
        // Each row pairs a path with the quoted form expected in the Exec line.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/蓝橙/MiniApps_006_RedPacket"
                               << "\"/opt/蓝橙/MiniApps_006_RedPacket\"";
        QTest::newRow("space") << "/home/a b/prog"
                               << "\"/home/a b/prog\"";
        // A percent sign starts a field code in an Exec line, so it is doubled: 100%u becomes
        // 100%%u.
        QTest::newRow("field code") << "/home/100%u/prog"
                                    << "\"/home/100%%u/prog\"";
        // Read without the C++ escapes, the result has two backslashes before the dollar and two
        // before the inner quote. One escapes the character inside the quoted argument, and the
        // second escapes that backslash in the string value.
        QTest::newRow("dollar and quote") << "/x/$HOME\"q"
                                          << "\"/x/\\\\$HOME\\\\\"q\"";
        // Both levels double a backslash, so one in the path becomes four in the entry.
        QTest::newRow("backslash") << "/x/a\\b"
                                   << "\"/x/a\\\\\\\\b\"";
        QTest::newRow("backtick") << "/x/`id`"
                                  << "\"/x/\\\\`id\\\\`\"";
    }

    void quoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(TDesktopLauncher::QuoteExecArg(path), exec);
    }

    void aNewLineInANameCannotAddKeys()
    {
        const QString entry = TDesktopLauncher::EntryText("名字\nExec=/bin/evil", "/opt/prog");
        // The line break in the name becomes a space, so the text after it stays part of Name and
        // the one real Exec line remains.
        QCOMPARE(entry.count("\nExec="), 1);
        QVERIFY(entry.contains("Name=名字 Exec=/bin/evil\n"));
    }

    void createsAnExecutableEntry()
    {
        QTemporaryDir dir;
        QString error;
        // Neither Desktop nor sub exists yet, so Create has to make the whole path.
        const QString desktop = dir.filePath("Desktop/sub");
        QVERIFY(TDesktopLauncher::Create(desktop, "蓝橙红包礼金管理", "/opt/prog", &error));
        const QString file = TDesktopLauncher::LauncherFilePath(desktop, "蓝橙红包礼金管理");
        QVERIFY(QFileInfo(file).isExecutable());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.startsWith("[Desktop Entry]\nType=Application\n"));
        // The working directory is the folder of the program: /opt for /opt/prog.
        QVERIFY(text.contains("Path=/opt\n"));
        QVERIFY(text.contains("Terminal=false\n"));
        // An empty desktop folder is refused with false and a reason in error.
        QVERIFY(!TDesktopLauncher::Create(QString(), "x", "/opt/prog", &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDesktopLauncher)
#include "test_desktoplauncher.moc"
