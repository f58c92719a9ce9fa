// The real sum calculator in a fresh folder: what was typed into its three tabs and not saved
// is there again after it was closed by a terminating signal and started anew; it keeps its
// own database beside it and backs it up on exit.
#include "TestFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestSumProgram : public QObject
{
    Q_OBJECT

private slots:
    void unsavedInputComesBack();

private:
    bool run(const QString &AMode, const QString &AWaitFor);
    QStringList logLines() const;

    QTemporaryDir FDir;
    QString FLog;
};

QStringList TestSumProgram::logLines() const
{
    return QString::fromUtf8(TestFiles::ReadAll(FLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool TestSumProgram::run(const QString &AMode, const QString &AWaitFor)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), FDir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MINIAPPS_SUM_PROBE));
    env.insert(QStringLiteral("MINIAPPS_SUM_PROBE_LOG"), FLog);
    env.insert(QStringLiteral("MINIAPPS_SUM_PROBE_MODE"), AMode);
    program.setProcessEnvironment(env);
    program.start(FDir.filePath(QStringLiteral("MiniApps_001_Sum")));
    if (!program.waitForStarted(10000))
        return false;
    const bool done = QTest::qWaitFor([&] { return logLines().contains(AWaitFor); }, 40000);
    QTest::qWait(300); // the last recalculation has run
    ::kill(pid_t(program.processId()), SIGTERM);
    if (!program.waitForFinished(30000)) {
        program.kill();
        return false;
    }
    return done && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

void TestSumProgram::unsavedInputComesBack()
{
    FLog = FDir.filePath(QStringLiteral("probe.log"));
    QVERIFY(QDir().mkpath(FDir.filePath(QStringLiteral("home"))));
    QVERIFY(QFile::copy(
        QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_001_Sum"), FDir.filePath(QStringLiteral("MiniApps_001_Sum"))));

    QVERIFY2(run(QStringLiteral("type"), QStringLiteral("typed")), qPrintable(logLines().join(QLatin1Char('\n'))));
    QVERIFY(QFile::exists(FDir.filePath(QStringLiteral("mini001.fdb"))));
    QVERIFY(!QFile::exists(FDir.filePath(QStringLiteral("mini006.fdb"))));
    QFile::remove(FLog);
    QVERIFY2(run(QStringLiteral("read"), QStringLiteral("read")), qPrintable(logLines().join(QLatin1Char('\n'))));

    const QStringList lines = logLines();
    QVERIFY2(lines.contains(QStringLiteral("tab1 12|30.5")), qPrintable(lines.join(QLatin1Char('\n'))));
    // The grids keep their row count (header row included) and the non-empty cells; the goods
    // row got its price rule's amount.
    QVERIFY2(lines.contains(QStringLiteral("tab2 RowCount=12|1@Name=rent|1@Value=1500")), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains(QStringLiteral("tab3 RowCount=12|2@Qty=3|2@Price=2.5|2@Money=7.5")),
        qPrintable(lines.join('\n')));
    for (const QString &line : lines)
        QVERIFY2(!line.startsWith(QLatin1String("box ")), qPrintable(line));

    // Each close copied the calculator's own database to its backup folder (two closes in the
    // same second write the same file).
    QDirIterator it(
        FDir.filePath(QStringLiteral("home")), { QStringLiteral("*.bak") }, QDir::Files, QDirIterator::Subdirectories);
    int copies = 0;
    while (it.hasNext()) {
        QVERIFY(it.next().contains(QStringLiteral("蓝橙(求和计算器)数据库备份")));
        ++copies;
    }
    QVERIFY(copies >= 1);
}

QTEST_GUILESS_MAIN(TestSumProgram)
#include "test_sum_program.moc"
