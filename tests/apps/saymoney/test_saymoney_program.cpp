// The real converter, copied into a fresh folder, with a probe preloaded that plays the user:
// it converts as one types, "复制" fills the clipboard, the amount and the check box come back
// after a restart, and no database file is ever made (the converter has none).
#include "TestProbedProgram.h"

#include <QDir>
#include <QDirIterator>
#include <QSettings>
#include <QtTest>

// Runs the real program twice in one folder and judges it by the lines its probe logs and the
// files it leaves. The first run types an amount and unticks the box; the second only reports what
// it shows at the start, so its values can come only from what the first run stored. The order of
// the two runs therefore matters, and the search for database files comes last to cover both.
class TestSayMoneyProgram : public QObject
{
    Q_OBJECT

private slots:
    void amountComesBackWithoutDatabase();
};

void TestSayMoneyProgram::amountComesBackWithoutDatabase()
{
    TestProbedProgram program(QStringLiteral("MiniApps_002_SayMoney"), QStringLiteral(MINIAPPS_SAYMONEY_PROBE),
        QStringLiteral("MINIAPPS_SAYMONEY_PROBE_LOG"));
    QVERIFY(program.IsReady());
    // The way reaches the probe through the environment; the log lines come back as the result.
    auto run = [&](const QString &AWay) {
        return program.Run({ { QStringLiteral("MINIAPPS_SAYMONEY_PROBE_WAY"), AWay } });
    };

    // Expected in both runs: once after typing, once from the restored amount.
    const QString chs = u"壹佰贰拾叁万肆仟伍佰陆拾柒元伍角整  （123万 4567.5）"_qs;
    const QStringList typed = run(QStringLiteral("type"));
    const QString typedLog = typed.join(QLatin1Char('\n'));
    QVERIFY2(!typed.contains(QStringLiteral("ended badly")), qPrintable(typedLog));
    QVERIFY2(typed.contains(u"tabs 金额大写,日期大写"_qs), qPrintable(typedLog));
    // Both tabs must show a single form instance, not one each.
    QVERIFY2(typed.contains(QStringLiteral("same 1")), qPrintable(typedLog));
    QVERIFY2(typed.contains(QStringLiteral("chs ") + chs), qPrintable(typedLog));
    QVERIFY2(typed.contains(QStringLiteral("cents SAY US DOLLARS ONE MILLION,TWO HUNDRED AND THIRTY-FOUR THOUSAND,"
                                           "FIVE HUNDRED AND SIXTY-SEVEN AND CENTS FIFTY ONLY")),
        qPrintable(typedLog));
    QVERIFY2(typed.contains(QStringLiteral("unticked SAY US DOLLARS ONE MILLION TWO HUNDRED AND THIRTY-FOUR THOUSAND "
                                           "FIVE HUNDRED AND SIXTY-SEVEN AND CENTS FIFTY ONLY")),
        qPrintable(typedLog));
    QString clipboard;
    // The probe writes line breaks as "|", so the whole clipboard text sits on one log line and
    // can be found by its prefix.
    for (const QString &line : typed)
        if (line.startsWith(QLatin1String("clipboard ")))
            clipboard = line;
    QVERIFY2(clipboard.contains(QStringLiteral("SAY HONG KONG DOLLARS ONE MILLION TWO HUNDRED AND THIRTY-FOUR THOUSAND "
                                               "FIVE HUNDRED AND SIXTY-SEVEN POINT FIVE ONLY")),
        qPrintable(typedLog));
    {
        // Opened after the program has ended, and closed by the scope before the second run uses
        // the file.
        QSettings options(program.FilePath(QStringLiteral("Options.ini")), QSettings::IniFormat);
        QCOMPARE(options.value(QStringLiteral("SayMoney/LastNumber")).toString(), QStringLiteral("1234567.5"));
        // The box was ticked at first and clicked once, so a 0 is stored.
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
    // Hidden files and subfolders are included, so a database made anywhere below the program's
    // folder is found.
    QDirIterator it(program.Folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".bak")))
            made << path;
    }
    QVERIFY2(made.isEmpty(), qPrintable(made.join(QLatin1Char('\n'))));
    // The backup folder is looked for by name as well, since an empty one would not show up in a
    // search for files.
    QVERIFY(!QDir(program.FilePath(QStringLiteral("home"))).exists(u"我的数据库备份"_qs));
}

QTEST_GUILESS_MAIN(TestSayMoneyProgram)
#include "test_saymoney_program.moc"
