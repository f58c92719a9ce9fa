// Opening database files: a path with Chinese characters and spaces, and files that cannot
// be opened (missing, truncated, random bytes, read-only), which give the failure box.
#include "MsgBoxRecorder.h"
#include "TestDatabase.h"

#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbConnection.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDmDB.h"
#include "core/db/TFirebirdConnectionParams.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>
#include <memory>
#include <unistd.h>

// Opens database files through a connection module and a database object that each test creates
// and binds itself, binding before any settings are passed on. One test writes to a good file,
// closes it and reads it back. The data-driven test prepares unusable files and expects a failed
// open, a single box, and quiet failures afterwards. The other two open no file and check only the
// connection settings and the composed failure text.
class TestConnection : public QObject
{
    Q_OBJECT

private:
    // The five lines of the failure box for a local file.
    static void VerifyFailureBox(const MsgBoxRecorder &ABoxes, const QString &APath)
    {
        QCOMPARE(ABoxes.Count(), 1);
        const QStringList lines = ABoxes.Last().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), QStringLiteral("数据库连接失败！"));
        QCOMPARE(lines.at(1), QString(49, QLatin1Char('-')));
        QCOMPARE(lines.at(2), APath);
        QCOMPARE(lines.at(3), QString(49, QLatin1Char('-')));
        // Only its presence is checked, because the different kinds of bad file need not give the
        // same wording.
        QVERIFY(!lines.at(4).isEmpty());
        QCOMPARE(ABoxes.Last().flag, 16);
        QCOMPARE(ABoxes.Last().caption, QStringLiteral("数据库连接失败"));
    }

private slots:
    void chinesePathWithSpacesRoundTrips()
    {
        // Declared first and so destroyed last: the database object and its connection are gone
        // before the folder is.
        TestProgramFolder folder;
        QVERIFY(QDir(folder.Path()).mkpath(QStringLiteral("我的 文档/红包 礼金")));
        const QString path = folder.FilePath(QStringLiteral("我的 文档/红包 礼金/礼金 账本.fdb"));
        QVERIFY(TestDatabase::MakeEmptyDatabase(path));
        TDmDB dm;
        TAnyDB_Firedac_Firebird db;
        db.BindConnection(&dm);
        db.SetConnectionParams_Local_UTF8(path);
        QVERIFY2(db.OpenConnection(false), qPrintable(db.LastExceptionMessage));
        db.SetSqlText(QStringLiteral("create table t_x (id integer, name \"_VARCHAR_50\", memo \"_TEXT_1024\")"));
        // Creating a table changes no rows, so success is 0 here; -1 would mean failure.
        QCOMPARE(db.ExecuteSql(), 0);
        db.ClearSqlTextAndParams();
        db.AddInParam(QStringLiteral("id"), 1);
        db.AddInParam(QStringLiteral("name"), QStringLiteral("张三丰 礼金😀"));
        db.AddInParam_Memo(QStringLiteral("memo"), QStringLiteral("结婚、满月、乔迁之喜"));
        QVERIFY2(db.DoInsert(QStringLiteral("t_x")), qPrintable(db.LastExceptionMessage));
        // Closing and reopening makes the values below come from the file, under a path whose
        // Chinese characters and spaces must work both times.
        QVERIFY(db.CloseConnection());
        QVERIFY(db.OpenConnection(false));
        std::unique_ptr<TDbDataSet> ds(db.DoSelect_DataSet(QStringLiteral("select * from t_x")));
        QCOMPARE(ds->FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("张三丰 礼金😀"));
        QCOMPARE(ds->FieldByName(QStringLiteral("memo"))->AsString(), QStringLiteral("结婚、满月、乔迁之喜"));
        // A column of the text domain must be reported as a memo field, not as a plain string.
        QCOMPARE(ds->FieldByName(QStringLiteral("memo"))->DataType(), TFieldType::ftMemo);
    }

    void connectionSettings()
    {
        TFirebirdConnectionParams p;
        // The path alone is enough here: user, password, character set and port are filled with
        // defaults.
        p.FromLocal_UTF8(QStringLiteral("/x/a.fdb"));
        QCOMPARE(p.UserName, QStringLiteral("SYSDBA"));
        QCOMPARE(p.Password, QStringLiteral("pinewoods"));
        QCOMPARE(p.lc_ctype, QStringLiteral("UTF8"));
        QCOMPARE(p.ServerPort, 3050);
        // The character set is given in lower case and must be stored in upper case.
        p.FromLocal(QStringLiteral("/x/a.fdb"), QStringLiteral("none"), QStringLiteral("U"), QStringLiteral("P"));
        QCOMPARE(p.lc_ctype, QStringLiteral("NONE"));
        QCOMPARE(p.Password, QStringLiteral("P"));
        TDmDB dm;
        TAnyDB_Firedac_Firebird db;
        db.BindConnection(&dm);
        db.SetConnectionParams_127_0_0_1(QStringLiteral("alias"), QStringLiteral("pw"));
        // Settings given to the database object must arrive in the bound module's connection,
        // which is where they are read back.
        QCOMPARE(dm.FDConnection1->Param(QStringLiteral("server")), QStringLiteral("127.0.0.1"));
        QCOMPARE(dm.FDConnection1->Param(QStringLiteral("CharacterSet")), QStringLiteral("UTF8"));
        QCOMPARE(dm.FDConnection1->Param(QStringLiteral("DriverID")), QStringLiteral("FB"));
        QCOMPARE(db.DatabaseType(), dbFireBird);
    }

    // Qt Test runs the test of the same name once for each row; the text in the column selects how
    // the file is prepared.
    void unusableFilesGiveTheFailureBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << QStringLiteral("missing");
        // No branch below fills the content for this kind, so a file of zero bytes is written.
        QTest::newRow("empty") << QStringLiteral("empty");
        QTest::newRow("truncated") << QStringLiteral("truncated");
        QTest::newRow("random bytes") << QStringLiteral("random");
        QTest::newRow("random after a good header") << QStringLiteral("header");
        QTest::newRow("read-only") << QStringLiteral("readonly");
    }

    void unusableFilesGiveTheFailureBox()
    {
        QFETCH(QString, kind);
        TestProgramFolder folder;
        const QString path = folder.FilePath(QStringLiteral("坏 文件.fdb"));
        const QString good = folder.FilePath(QStringLiteral("good.fdb"));
        QVERIFY(TestDatabase::MakeEmptyDatabase(good));
        QFile src(good);
        QVERIFY(src.open(QIODevice::ReadOnly));
        const QByteArray bytes = src.readAll();
        QByteArray content;
        if (kind == QLatin1String("truncated"))
            content = bytes.left(100000);
        else if (kind == QLatin1String("random")) {
            content.resize(300000);
            // The fixed seed gives the same bytes in each run, so a failure can be repeated.
            QRandomGenerator gen(42);
            for (char &c : content)
                c = char(gen.bounded(256));
        } else if (kind == QLatin1String("header")) {
            // The first 16384 bytes are genuine and 200000 random ones follow, so the file begins
            // like a database and breaks only further in.
            content = bytes.left(16384);
            QRandomGenerator gen(7);
            for (int i = 0; i < 200000; ++i)
                content.append(char(gen.bounded(256)));
        } else if (kind == QLatin1String("readonly"))
            content = bytes;
        if (kind != QLatin1String("missing")) {
            // The inner scope closes the file and flushes it before the database object tries to
            // open it.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        // The permission is changed after writing, since the content could not be written to a
        // read-only file. The content itself is a complete database here, so only the missing
        // write access can stop the opening.
        if (kind == QLatin1String("readonly"))
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        // Has to exist before the opening below, so that it catches the failure box.
        MsgBoxRecorder boxes;
        TDmDB dm;
        TAnyDB_Firedac_Firebird db;
        db.BindConnection(&dm);
        db.SetConnectionParams_Local_UTF8(path);
        QVERIFY(!db.OpenConnection(true));
        VerifyFailureBox(boxes, path);
        QVERIFY(!db.IsConnected());
        // Nothing written in its place, and statements fail quietly afterwards.
        QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
        QCOMPARE(db.DoSelect_ScalarInt(QStringLiteral("select 1 from rdb$database")), 0);
        // With false the failure is reported only by the return value, so the count stays at the
        // one box from the first attempt.
        QVERIFY(!db.OpenConnection(false));
        QCOMPARE(boxes.Count(), 1);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    void transliterationFailureAddsGuidance()
    {
        TDmDB dm;
        TAnyDB_Firedac_Firebird db;
        db.BindConnection(&dm);
        db.SetConnectionParams_Local_UTF8(QStringLiteral("/tmp/a.fdb"));
        // The text is composed from an exception class name and a message, so no failing
        // connection is needed.
        const QString text = db.ConnectionFailureText(QStringLiteral("EIBNativeException"),
            QStringLiteral("Cannot transliterate character between character sets"));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The usual five lines grow to 18 with the guidance. Both the class name and the message
        // must match: the same message under another class keeps the five lines.
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.at(6), QStringLiteral("解决方法："));
        QCOMPARE(lines.last(), QStringLiteral("如果还不能解决，请联系软件客服人员"));
        QCOMPARE(db.ConnectionFailureText(QStringLiteral("EOther"),
                       QStringLiteral("Cannot transliterate character between character sets"))
                     .split(QLatin1Char('\n'))
                     .size(),
            5);
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "TestConnection.moc"
