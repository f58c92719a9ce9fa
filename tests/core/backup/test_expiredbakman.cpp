// The thinning-out of old backup days in one backup root.
#include "core/backup/TExpiredBakMan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds names in the zero-padded form the tests take as backup days, so sorting them as text also
// sorts them by date. AStep is the distance in days: a step of 7 from 1 January gives 01, 08, 15.
// A count of zero gives an empty list.
QStringList days(const QDate &AFirst, int ACount, int AStep = 1)
{
    QStringList names;
    for (int i = 0; i < ACount; ++i)
        names << AFirst.addDays(qint64(i) * AStep).toString(QStringLiteral("yyyy年MM月dd日"));
    return names;
}

// Links to folders are listed too, because QDir::Dirs follows them, while plain files are left
// out. The explicit sort makes the result independent of QDir's own ordering, so it can be
// compared with a sorted list.
QStringList subFolders(const QString &ADir)
{
    QStringList names = QDir(ADir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}
} // namespace

// Builds real folders in temporary directories, lets ScanDir pick the expired ones and
// DeleteExpiredDirs remove them, then compares what is left on disk. Deletion takes no arguments
// and works from the preceding scan, so the tests call the two in that order on one object.
class TestExpiredBakMan : public QObject
{
    Q_OBJECT

private slots:
    void scanDir_data();
    void scanDir();
    void deletesOnlyDateFoldersInsideTheRoot();
    void rootsThatAreNoFolderAreLeftAlone_data();
    void rootsThatAreNoFolderAreLeftAlone();
};

void TestExpiredBakMan::scanDir_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<int>("keepCount");
    QTest::addColumn<QStringList>("expired");

    const QDate jan1(2024, 1, 1);
    QTest::newRow("20 consecutive days keep the newest 10") << days(jan1, 20) << 10 << days(jan1, 10);
    // The newest ten are 9 to 18 January. Of the two older folders 8 January goes and 1 January
    // stays, so being older than the kept ten is not enough to expire when a gap follows.
    QTest::newRow("a week's gap keeps the day before it")
        << (QStringList { QStringLiteral("2024年01月01日"), QStringLiteral("2024年01月08日") }
               + days(QDate(2024, 1, 9), 10))
        << 10 << QStringList { QStringLiteral("2024年01月08日") };
    QTest::newRow("weekly folders all stay") << days(jan1, 15, 7) << 10 << QStringList {};
    // 3 January is absent and the newest ten are 4 to 13 January. 2 January expires but 1 January
    // survives, unlike in the unbroken run of the first row.
    QTest::newRow("a two days' gap keeps the folder two before it")
        << (days(jan1, 2) + days(QDate(2024, 1, 4), 10)) << 10 << QStringList { QStringLiteral("2024年01月02日") };
    QTest::newRow("no more than the keep count") << days(jan1, 10) << 10 << QStringList {};
    // The run is 25 December to 7 January. The newest ten start on 29 December, which leaves the
    // 25th to the 28th as expired.
    QTest::newRow("across a month and a year end")
        << days(QDate(2023, 12, 25), 14) << 10 << days(QDate(2023, 12, 25), 4);
    // With a keep count of 0, two of the five days still remain, so three expire.
    QTest::newRow("keep count below two counts as two") << days(jan1, 5) << 0 << days(jan1, 3);
    // Folders that merely start with a year are no backup days: never expired, never counted.
    QTest::newRow("other folders take no part") << (days(jan1, 11)
        + QStringList { QStringLiteral("2024年备份旧"), QStringLiteral("2024 old"), QStringLiteral("2024年02月30日"),
            QStringLiteral("1800年01月01日"), QStringLiteral("2024年1月2日"), QStringLiteral("说明") })
                                                << 10 << days(jan1, 1);
}

// The order of ExpiredDirections is part of the check: full paths, oldest first, joined to the
// root with a slash.
void TestExpiredBakMan::scanDir()
{
    QFETCH(QStringList, folders);
    QFETCH(int, keepCount);
    QFETCH(QStringList, expired);

    QTemporaryDir root;
    for (const QString &name : folders)
        QVERIFY(QDir(root.path()).mkdir(name));

    TExpiredBakMan man;
    man.ScanDir(root.path(), keepCount);
    QStringList expectedPaths;
    for (const QString &name : expired)
        expectedPaths << root.path() + QLatin1Char('/') + name;
    QCOMPARE(man.ExpiredDirections(), expectedPaths);

    man.DeleteExpiredDirs();
    QStringList left = folders;
    for (const QString &name : expired)
        left.removeOne(name);
    // Both sides must be in the same text order, since some rows append names that do not sort
    // last.
    left.sort();
    QCOMPARE(subFolders(root.path()), left);
}

// The twelve March days with a keep count of 10 leave two to expire. The February file and link
// are older than all of them, so counting either would change that number. The nested file in each
// day means deletion has to be recursive.
void TestExpiredBakMan::deletesOnlyDateFoldersInsideTheRoot()
{
    QTemporaryDir base;
    const QString root = base.filePath(QStringLiteral("root"));
    QVERIFY(QDir().mkpath(root));
    const QStringList names = days(QDate(2024, 3, 1), 12);
    for (const QString &name : names) {
        QVERIFY(QDir(root).mkpath(name + QStringLiteral("/sub")));
        QFile f(root + QLatin1Char('/') + name + QStringLiteral("/sub/a.bak"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Files in the root, and a date-named link to a folder outside it.
    QFile loose(root + QStringLiteral("/2024年02月01日"));
    QVERIFY(loose.open(QIODevice::WriteOnly));
    loose.close();
    const QString outside = base.filePath(QStringLiteral("2024年02月02日"));
    QVERIFY(QDir().mkpath(outside));
    QFile keep(outside + QStringLiteral("/keep.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    QVERIFY(QFile::link(outside, root + QStringLiteral("/2024年02月02日")));

    TExpiredBakMan man;
    man.ScanDir(root, 10);
    QCOMPARE(man.ExpiredDirections().size(), 2);
    man.DeleteExpiredDirs();

    // The link shows up here as a folder and sorts first because February precedes March. The
    // loose file is not listed, hence its own check below.
    QCOMPARE(subFolders(root), QStringList { QStringLiteral("2024年02月02日") } + names.mid(2));
    QVERIFY(QFileInfo(root + QStringLiteral("/2024年02月02日")).isSymLink());
    QVERIFY(QFile::exists(root + QStringLiteral("/2024年02月01日")));
    QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));
}

void TestExpiredBakMan::rootsThatAreNoFolderAreLeftAlone_data()
{
    QTest::addColumn<QString>("root");
    // QDir treats an empty path as the current directory, so this row could reach the date folders
    // just as the relative one could.
    QTest::newRow("empty") << QString();
    QTest::newRow("missing") << QStringLiteral("/nonexistent/我的数据库备份");
    QTest::newRow("relative") << QStringLiteral(".");
}

void TestExpiredBakMan::rootsThatAreNoFolderAreLeftAlone()
{
    QFETCH(QString, root);
    // The working folder holds twenty date folders a relative root would reach.
    QTemporaryDir cwd;
    // The current directory belongs to the whole process, so it is saved here and put back before
    // cwd is destroyed and its folder removed.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    for (const QString &name : days(QDate(2024, 1, 1), 20))
        QVERIFY(QDir().mkdir(name));

    TExpiredBakMan man;
    man.ScanDir(root, 10);
    man.DeleteExpiredDirs();
    QVERIFY(man.ExpiredDirections().isEmpty());
    QCOMPARE(subFolders(cwd.path()).size(), 20);
    QDir::setCurrent(before);
}

QTEST_GUILESS_MAIN(TestExpiredBakMan)
#include "test_expiredbakman.moc"
