// The consistent copy of a database file the program holds open.
#include "BackupTestDb.h"

#include "core/db/TFdbBackupCopy.h"

#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace BackupTestDb;

// Checks that a Firebird file can be copied while a connection is writing to it, that a failed
// copy leaves the destination folder as it was, and that a database left in backup state is
// brought back to normal. The tests share one temporary directory, and init rebuilds the source
// database and an empty output folder before each run. Every test then calls CopyTo and judges it
// by the files on disk, by the records in the copy, or by both.
class TestFdbBackupCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void copyTakenWhileTheProgramWritesHoldsEveryCommittedRecord();
    void aFailedCopyLeavesTheEarlierFileAndNoPartialFile_data();
    void aFailedCopyLeavesTheEarlierFileAndNoPartialFile();
    void aLockLeftByAnInterruptedRunIsMergedFirst();

private:
    QString src() const { return FDir.filePath(QStringLiteral("mini006.fdb")); }
    // The output folder is separate from the source, so listing it shows just what the copy
    // produced. The file name has a space and Chinese characters, which the copy has to cope with.
    QString dest() const { return FDir.filePath(QStringLiteral("out/12时00分00秒 退出时备份.bak")); }
    QTemporaryDir FDir;
};

// Qt Test runs this before each test function and each data row, and skips the test if a check
// here fails. The source starts with three records, IDs 1 to 3, on which the later counts rest.
void TestFdbBackupCopy::init()
{
    QVERIFY(FDir.isValid());
    QFile::remove(src());
    QDir(FDir.filePath(QStringLiteral("out"))).removeRecursively();
    QVERIFY(QDir().mkpath(FDir.filePath(QStringLiteral("out"))));
    QVERIFY(Create(src(), 3));
}

void TestFdbBackupCopy::copyTakenWhileTheProgramWritesHoldsEveryCommittedRecord()
{
    {
        // The program's own connection, through the Qt driver, stays open with a write pending.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("program"));
        db.setDatabaseName(src());
        db.setUserName(User);
        db.setPassword(Password);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QVERIFY(db.transaction());
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO T_ITEM (ID, NAME) VALUES (:ID, :NAME)")));
        // IDs 4 to 3000 join the three from init, giving 3000 committed records.
        for (int id = 4; id <= 3000; ++id) {
            q.bindValue(QStringLiteral(":ID"), id);
            q.bindValue(QStringLiteral(":NAME"), QStringLiteral("已提交的记录 %1").arg(id));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(db.commit());

        // This second transaction stays open across CopyTo. It adds a record and changes an
        // existing one, so the copy can be tested for both kinds of uncommitted change.
        QVERIFY(db.transaction());
        QSqlQuery pending(db);
        QVERIFY(pending.exec(QStringLiteral("INSERT INTO T_ITEM (ID, NAME) VALUES (5000, '未提交')")));
        QVERIFY(pending.exec(QStringLiteral("UPDATE T_ITEM SET NAME = '改了一半' WHERE ID = 1")));

        QString error;
        QVERIFY2(TFdbBackupCopy::CopyTo(src(), dest(), User, Password, &error), qPrintable(error));

        // The pending transaction must survive the copy and still commit: 3000 records plus ID
        // 5000 make 3001 in the source. The insert that follows shows the connection remains
        // usable.
        QVERIFY(db.commit());
        QCOMPARE(ItemCount(src()), 3001);
        QSqlQuery after(db);
        QVERIFY(after.exec(QStringLiteral("INSERT INTO T_ITEM (ID, NAME) VALUES (5001, '之后')")));
        db.close();
    }
    // removeDatabase needs the connection's QSqlDatabase and QSqlQuery objects to be gone, which
    // is why they live in the block above.
    QSqlDatabase::removeDatabase(QStringLiteral("program"));

    // Only the finished copy is there, and the database is out of its backup state.
    QCOMPARE(FilesUnder(FDir.filePath(QStringLiteral("out"))),
        QStringList { QStringLiteral("12时00分00秒 退出时备份.bak") });
    // Firebird keeps changes in this side file while a database is in backup state, and merges it
    // back when that state ends.
    QVERIFY(!QFile::exists(src() + QStringLiteral(".delta")));

    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("copy"));
        copy.setDatabaseName(dest());
        copy.setUserName(User);
        copy.setPassword(Password);
        QVERIFY2(copy.open(), qPrintable(copy.lastError().text()));
        QSqlQuery q(copy);
        QVERIFY(q.exec(QStringLiteral("SELECT ID, NAME FROM T_ITEM")));
        QSet<int> ids;
        QString firstName;
        while (q.next()) {
            ids.insert(q.value(0).toInt());
            if (q.value(0).toInt() == 1)
                firstName = q.value(1).toString();
        }
        // Exactly 3000 distinct IDs that include 1 to 3000 leave no room for the uncommitted 5000.
        // Record 1 must likewise still have its original name, not the half-finished update.
        QCOMPARE(ids.size(), 3000);
        for (int id = 1; id <= 3000; ++id)
            QVERIFY(ids.contains(id));
        QCOMPARE(firstName, QStringLiteral("记录1"));
        // The copy is a normal database: it takes writes.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO T_ITEM (ID, NAME) VALUES (9000, 'x')")));
        copy.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
}

void TestFdbBackupCopy::aFailedCopyLeavesTheEarlierFileAndNoPartialFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("not a database") << QStringLiteral("notes.txt");
    QTest::newRow("missing source") << QStringLiteral("missing.fdb");
}

// A file with known contents already sits at the destination. CopyTo must return false, give an
// error text, keep those bytes unchanged and leave no second file beside it.
void TestFdbBackupCopy::aFailedCopyLeavesTheEarlierFileAndNoPartialFile()
{
    QFETCH(QString, source);
    QFile earlier(dest());
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier backup");
    earlier.close();

    const QString path = FDir.filePath(source);
    if (source == QLatin1String("notes.txt")) {
        // The inner scope closes the file, so its contents are flushed before CopyTo reads it. The
        // missing-source row skips this step and its path does not exist.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
    }
    QString error;
    QVERIFY(!TFdbBackupCopy::CopyTo(path, dest(), User, Password, &error));
    QVERIFY(!error.isEmpty());

    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier backup"));
    QCOMPARE(FilesUnder(FDir.filePath(QStringLiteral("out"))),
        QStringList { QStringLiteral("12时00分00秒 退出时备份.bak") });
    QVERIFY(!QFile::exists(src() + QStringLiteral(".delta")));
}

// BEGIN BACKUP without the matching end imitates a run that stopped halfway. Record 10 is then
// written to the side file, so copying the main file alone would miss it. Four records in the
// copy, three from init plus this one, show that it was merged in.
void TestFdbBackupCopy::aLockLeftByAnInterruptedRunIsMergedFirst()
{
    QVERIFY(Execute(src(),
        { QStringLiteral("ALTER DATABASE BEGIN BACKUP;"),
            QStringLiteral("INSERT INTO T_ITEM VALUES (10, '锁定期间');") }));
    QVERIFY(QFile::exists(src() + QStringLiteral(".delta")));

    QString error;
    QVERIFY2(TFdbBackupCopy::CopyTo(src(), dest(), User, Password, &error), qPrintable(error));
    QCOMPARE(ItemCount(dest()), 4);
    QVERIFY(!QFile::exists(src() + QStringLiteral(".delta")));
}

QTEST_GUILESS_MAIN(TestFdbBackupCopy)
#include "test_fdbbackupcopy.moc"
