// A program killed with kill -9 in the middle of a delete leaves the book with both the bin's
// entry and the delete, or with neither.
#include "TestDatabase.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDatabaseUpdateUtils.h"
#include "core/recycle/TRecycleBin.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

// Kills a helper program with SIGKILL at a chosen point of a delete through the recycle bin, then
// reopens the book and counts what is left. The data table pairs each stop with the friends and
// bin rows expected afterwards. The test fills the book, closes its own connection, starts the
// child on the same file and reopens only once the child has ended.
class TestRecycleKill : public QObject
{
    Q_OBJECT

private slots:
    void killedDeleteLeavesBothOrNeither_data();
    void killedDeleteLeavesBothOrNeither();
};

void TestRecycleKill::killedDeleteLeavesBothOrNeither_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("friendsLeft");
    QTest::addColumn<int>("binRows");
    // This stop and the next lie inside the delete callback, before DeleteWithItem has returned,
    // so both expect the untouched book: 1 friend and 0 bin rows.
    QTest::newRow("after the bin was written") << "binWritten" << 1 << 0;
    QTest::newRow("after the row was deleted") << "rowDeleted" << 1 << 0;
    QTest::newRow("after the commit") << "committed" << 0 << 1;
}

void TestRecycleKill::killedDeleteLeavesBothOrNeither()
{
    QFETCH(QString, stop);
    QFETCH(int, friendsLeft);
    QFETCH(int, binRows);
    TestDatabase db(TestDatabase::Setup::Globals);
    QVERIFY(db.IsOpen());
    QVERIFY(TRecycleBin::AlterStruct(TDatabaseUpdateUtils::MainConnection()));
    QVERIFY(db.AddFriend(1, 1, QStringLiteral("王芳")));
    QVERIFY(db.AddRecord(1, 1, true, QStringLiteral("结婚"), 800, QDate(2025, 5, 1)));
    // The embedded engine gives the file to one program at a time.
    QVERIFY(AnyDB->CloseConnection());

    QProcess child;
    child.start(QStringLiteral(RECYCLE_KILL_CHILD), { db.Path(), stop });
    QVERIFY(child.waitForStarted());
    QByteArray out;
    QDeadlineTimer deadline(60000);
    // The loop ends on "ready", on a child that has exited, or after 60 seconds. Output is
    // collected in pieces, since one read may hold only part of the word.
    while (!out.contains("ready") && child.state() == QProcess::Running && !deadline.hasExpired()) {
        child.waitForReadyRead(200);
        out += child.readAllStandardOutput();
    }
    QVERIFY2(out.contains("ready"), qPrintable(QString::fromUtf8(out + child.readAllStandardError())));
    QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
    QVERIFY(child.waitForFinished(30000));
    // The child waits endlessly after "ready", so CrashExit shows that the signal ended it and not
    // one of its own return codes.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QVERIFY(AnyDB->OpenConnection(false));
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend")), friendsLeft);
    QCOMPARE(db.Count(QStringLiteral("T_006_RECYCLE")), binRows);
    // The gift record stays in all three cases, because deleting a friend leaves its records in
    // the book.
    QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_InOut")), 1);
    if (binRows == 1) {
        // The entry holds the friend, and gives it back.
        const QList<TRecycleItem> items = TRecycleBin().Items();
        QCOMPARE(items.size(), 1);
        QVERIFY(TRecycleBin().Restore(items.first().ItemID).Ok);
        QCOMPARE(db.Count(QStringLiteral("t_006_RedPacket_Friend"), QStringLiteral("where FriendName='王芳'")), 1);
    }
}

QTEST_GUILESS_MAIN(TestRecycleKill)
#include "test_recycle_kill.moc"
