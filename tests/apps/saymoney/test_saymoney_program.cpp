// The real converter, copied into a fresh folder, with a probe preloaded that plays the user:
// it converts as one types, "复制" fills the clipboard, the amount and the check box come back
// after a restart, and no database file is ever made (the converter has none).
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestSayMoneyProgram : public QObject
{
    Q_OBJECT

private slots:
    void amountComesBackWithoutDatabase();

private:
    QString FFolder;
    QString FLog;
    QStringList logLines() const;
    // Runs the program until the probe is done, then ends it as a terminal would; the log.
    QStringList run(const QString &AWay);
};

QStringList TestSayMoneyProgram::logLines() const
{
    return QString::fromUtf8(TestFiles::ReadAll(FLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TestSayMoneyProgram::run(const QString &AWay)
{
    QFile::remove(FLog);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), FFolder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FFolder + QStringLiteral("/run"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MINIAPPS_SAYMONEY_PROBE));
    env.insert(QStringLiteral("MINIAPPS_SAYMONEY_PROBE_LOG"), FLog);
    env.insert(QStringLiteral("MINIAPPS_SAYMONEY_PROBE_WAY"), AWay);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(FFolder);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(FFolder + QStringLiteral("/MiniApps_002_SayMoney"), {});
    if (!program.waitForStarted(10000))
        return { QStringLiteral("not started") };
    const bool done = QTest::qWaitFor(
        [&] { return logLines().contains(QStringLiteral("done")) || program.state() != QProcess::Running; }, 60000);
    ::kill(pid_t(program.processId()), SIGTERM);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(5000);
        return { QStringLiteral("did not end") };
    }
    QStringList lines = logLines();
    if (!done || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        lines << QStringLiteral("ended badly");
    return lines;
}

void TestSayMoneyProgram::amountComesBackWithoutDatabase()
{
    QTemporaryDir dir;
    FFolder = QFileInfo(dir.path()).canonicalFilePath();
    FLog = FFolder + QStringLiteral("/probe.log");
    QVERIFY(QFile::copy(
        QStringLiteral(MINIAPPS_BIN_DIR "/MiniApps_002_SayMoney"), FFolder + QStringLiteral("/MiniApps_002_SayMoney")));
    for (const char *sub : { "home", "run" })
        QVERIFY(QDir(FFolder).mkpath(QLatin1String(sub)));
    QFile::setPermissions(FFolder + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The update check and the banner ask nobody outside.
    TestFiles::WriteAll(FFolder + QStringLiteral("/Vendor.ini"),
        "[Vendor]\nFilesRootUrl=http://127.0.0.1:9\nClientRootUrl=http://127.0.0.1:9\n");

    const QString chs = u"壹佰贰拾叁万肆仟伍佰陆拾柒元伍角整  （123万 4567.5）"_qs;
    const QStringList typed = run(QStringLiteral("type"));
    const QString typedLog = typed.join(QLatin1Char('\n'));
    QVERIFY2(!typed.contains(QStringLiteral("ended badly")), qPrintable(typedLog));
    QVERIFY2(typed.contains(u"tabs 金额大写,日期大写"_qs), qPrintable(typedLog));
    QVERIFY2(typed.contains(QStringLiteral("same 1")), qPrintable(typedLog));
    QVERIFY2(typed.contains(QStringLiteral("chs ") + chs), qPrintable(typedLog));
    QVERIFY2(typed.contains(QStringLiteral("cents SAY US DOLLARS ONE MILLION,TWO HUNDRED AND THIRTY-FOUR THOUSAND,"
                                           "FIVE HUNDRED AND SIXTY-SEVEN AND CENTS FIFTY ONLY")),
        qPrintable(typedLog));
    QVERIFY2(typed.contains(QStringLiteral("unticked SAY US DOLLARS ONE MILLION TWO HUNDRED AND THIRTY-FOUR THOUSAND "
                                           "FIVE HUNDRED AND SIXTY-SEVEN AND CENTS FIFTY ONLY")),
        qPrintable(typedLog));
    QString clipboard;
    for (const QString &line : typed)
        if (line.startsWith(QLatin1String("clipboard ")))
            clipboard = line;
    QVERIFY2(clipboard.contains(QStringLiteral("SAY HONG KONG DOLLARS ONE MILLION TWO HUNDRED AND THIRTY-FOUR THOUSAND "
                                               "FIVE HUNDRED AND SIXTY-SEVEN POINT FIVE ONLY")),
        qPrintable(typedLog));
    {
        QSettings options(FFolder + QStringLiteral("/Options.ini"), QSettings::IniFormat);
        QCOMPARE(options.value(QStringLiteral("SayMoney/LastNumber")).toString(), QStringLiteral("1234567.5"));
        QCOMPARE(options.value(QStringLiteral("SayMoney/IsGroupByComma")).toString(), QStringLiteral("0"));
    }

    const QStringList again = run(QStringLiteral("report"));
    const QString againLog = again.join(QLatin1Char('\n'));
    QVERIFY2(!again.contains(QStringLiteral("ended badly")), qPrintable(againLog));
    QVERIFY2(again.contains(QStringLiteral("edit 1234567.5")), qPrintable(againLog));
    QVERIFY2(again.contains(QStringLiteral("comma 0")), qPrintable(againLog));
    QVERIFY2(again.contains(QStringLiteral("chs ") + chs), qPrintable(againLog)); // converted at once

    // Neither run made a database, nor backed one up.
    QStringList made;
    QDirIterator it(FFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".bak")))
            made << path;
    }
    QVERIFY2(made.isEmpty(), qPrintable(made.join(QLatin1Char('\n'))));
    QVERIFY(!QDir(FFolder + QStringLiteral("/home")).exists(u"我的数据库备份"_qs));
}

QTEST_GUILESS_MAIN(TestSayMoneyProgram)
#include "test_saymoney_program.moc"
