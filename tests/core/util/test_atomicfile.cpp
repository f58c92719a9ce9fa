// Files written whole or not at all, on a disk that runs out of space.
#include "core/util/TxAtomicFile.h"

#include "SmallDisk.h"
#include "TestFiles.h"

#include <QDir>
#include <QSaveFile>
#include <QtTest>

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

void TestAtomicFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("streamed");
    QTest::addColumn<int>("size");
    // Less than the write buffer: nothing fails before the final flush.
    QTest::newRow("whole, small") << false << 300;
    // Many times a buffer's worth, so here writes can run out of space before the final flush.
    QTest::newRow("whole, large") << false << 200000;
    QTest::newRow("streamed, small") << true << 300;
    QTest::newRow("streamed, large") << true << 200000;
}

void TestAtomicFile::fullDiskKeepsTheOldFile()
{
    QFETCH(bool, streamed);
    QFETCH(int, size);
    SmallDisk disk;
    if (!disk.IsMounted())
        QSKIP("no small file system can be mounted here");
    const QString path = disk.FilePath(QStringLiteral("导出.csv"));
    const QByteArray old = "姓名,金额\r\n王芳,800\r\n";
    // The old file has to be written before the disk is filled, as there is no room for it
    // afterwards.
    TestFiles::WriteAll(path, old);
    QVERIFY(disk.Fill());

    const QByteArray data(size, 'n');
    QString why;
    bool ok = false;
    if (streamed) {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The results of write go unchecked: QSaveFile remembers a write error and Commit has to
        // report it. A size of 300 gives three pieces, at 0, 100 and 200.
        for (int at = 0; at < size; at += 100)
            file.write(data.mid(at, 100));
        ok = TxAtomicFile::Commit(file, &why);
    } else {
        ok = TxAtomicFile::WriteAll(path, data, &why);
    }
    QVERIFY(!ok);
    QVERIFY(!why.isEmpty());
    QCOMPARE(TestFiles::ReadAll(path), old);
    // Hidden files are listed too, so that a temporary file left behind by the failed write would
    // show up here.
    QCOMPARE(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), (QStringList { "filler", "导出.csv" }));

    // With the room back, the same write to the same path succeeds, so the failed attempt left
    // nothing that blocks the next one.
    QVERIFY(disk.RemoveFiller());
    QVERIFY(TxAtomicFile::WriteAll(path, data, &why));
    QCOMPARE(TestFiles::ReadAll(path), data);
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomicfile.moc"
