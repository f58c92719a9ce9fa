// The folder code of the single-instance lock and the lock itself.
#include "core/util/TCommonUtils.h"
#include "core/util/TxWin.h"

#include <QFile>
#include <QtTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void mutexCode_data();
    void mutexCode();
    void lockHeldAndReleased();
    void staleLockOfDeadProcessDoesNotCount();
};

void TestSingleInstance::mutexCode_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("code");
    // This row and the next two spell one folder differently and expect one code: neither letter
    // case nor spaces around the path may make a second lock for the same folder.
    QTest::newRow("example") << R"(C:\Program Files\App)"
                             << "1768298";
    QTest::newRow("capitals") << R"(C:\PROGRAM FILES\APP)"
                              << "1768298";
    QTest::newRow("spaces around") << R"(  c:\program files\app  )"
                                   << "1768298";
    // An empty folder still gets a code of its own, not an empty string.
    QTest::newRow("empty") << ""
                           << "34223";
}

void TestSingleInstance::mutexCode()
{
    QFETCH(QString, folder);
    QFETCH(QString, code);
    QCOMPARE(TCommonUtils::MakeMutexCode(folder), code);
}

void TestSingleInstance::lockHeldAndReleased()
{
    // The process id in the name keeps test runs going on at the same time from meeting each
    // other's lock.
    const QString name = QStringLiteral("MiniApps_test_%1").arg(QCoreApplication::applicationPid());
    QVERIFY(!TxWin::ExistsMutex(name));
    TMutexHandle h = TxWin::CreateMutex(name);
    QVERIFY(h);
    QVERIFY(TxWin::ExistsMutex(name));
    // A second claim on a held name gets a null handle, even from the process that holds it, and h
    // still owns the lock.
    QCOMPARE(TxWin::CreateMutex(name), nullptr);
    QVERIFY(TxWin::DestroyMutex(h));
    QVERIFY(!TxWin::ExistsMutex(name));
    QVERIFY(!TxWin::DestroyMutex(nullptr));
}

void TestSingleInstance::staleLockOfDeadProcessDoesNotCount()
{
    const QString name = QStringLiteral("MiniApps_stale_%1").arg(QCoreApplication::applicationPid());
    // A lock file left by a process that died: its pid (near the kernel's limit) runs no more.
    QFile f(TxWin::MutexFilePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The lines are the pid, a program name and the host. The host is this machine, so the pid is
    // one that can be looked up here.
    f.write("4194301\nMiniApps_006_RedPacket\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    QVERIFY(!TxWin::ExistsMutex(name));
    TMutexHandle h = TxWin::CreateMutex(name);
    QVERIFY(h);
    TxWin::DestroyMutex(h);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
