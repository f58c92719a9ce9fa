// The real sum calculator in a fresh folder: what was typed into its three tabs and not saved
// is there again after it was closed by a terminating signal and started anew; it keeps its
// own database beside it and backs it up on exit.
#include "TestProbedProgram.h"

#include <QDirIterator>
#include <QFile>
#include <QtTest>

class TestSumProgram : public QObject
{
    Q_OBJECT

private slots:
    void unsavedInputComesBack();
};

void TestSumProgram::unsavedInputComesBack()
{
    TestProbedProgram program(QStringLiteral("MiniApps_001_Sum"), QStringLiteral(MINIAPPS_SUM_PROBE),
        QStringLiteral("MINIAPPS_SUM_PROBE_LOG"));
    QVERIFY(program.IsReady());
    // The last recalculation runs in the 300 ms after the probe's line.
    auto run = [&](const QString &AMode, const QString &AWaitFor) {
        return TestProbedProgram::RanWell(
            program.Run({ { QStringLiteral("MINIAPPS_SUM_PROBE_MODE"), AMode } }, AWaitFor, 300));
    };

    QVERIFY2(
        run(QStringLiteral("type"), QStringLiteral("typed")), qPrintable(program.LogLines().join(QLatin1Char('\n'))));
    QVERIFY(QFile::exists(program.FilePath(QStringLiteral("mini001.fdb"))));
    QVERIFY(!QFile::exists(program.FilePath(QStringLiteral("mini006.fdb"))));
    QVERIFY2(
        run(QStringLiteral("read"), QStringLiteral("read")), qPrintable(program.LogLines().join(QLatin1Char('\n'))));

    const QStringList lines = program.LogLines();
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
    QDirIterator it(program.FilePath(QStringLiteral("home")), { QStringLiteral("*.bak") }, QDir::Files,
        QDirIterator::Subdirectories);
    int copies = 0;
    while (it.hasNext()) {
        QVERIFY(it.next().contains(QStringLiteral("蓝橙(求和计算器)数据库备份")));
        ++copies;
    }
    QVERIFY(copies >= 1);
}

QTEST_GUILESS_MAIN(TestSumProgram)
#include "test_sum_program.moc"
