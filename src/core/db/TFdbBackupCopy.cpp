/*
 * Copies a live Firebird database by freezing its main file, reading the bytes on a second thread
 * while the engine counts rows on the calling one, and then ending the lock. The copy's header is
 * reset before the engine attaches to it, because it still carries the locked state; its row
 * counts must then match before a rename gives it the final name. The helpers throw TCopyFailure
 * for what they find themselves and let the engine's FbException pass; CopyTo and ReadTableCounts
 * turn both into false and an error text.
 */
#include "core/db/TFdbBackupCopy.h"

#include "core/db/TDbConnection.h"
#include "core/util/TFileDescriptor.h"

#include <firebird/Interface.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Firebird;

namespace {

// Fields of the header page (page 0) of an ODS 12/13 database that the fix-up touches.
constexpr off_t kPageTypeOffset = 0;
// The version and the flags are 16-bit fields, copied out in the machine's own byte order.
constexpr off_t kOdsVersionOffset = 18;
constexpr off_t kHeaderFlagsOffset = 42;
constexpr unsigned char kHeaderPageType = 1;
// Shares the version field with the major version and has to be masked off before comparing:
// 0x800D is major version 13.
constexpr quint16 kOdsFirebirdFlag = 0x8000;
// The backup state takes up two bits of the flags, so it must be compared under this mask and not
// as a whole field.
constexpr quint16 kBackupStateMask = 0x0C00;
constexpr quint16 kBackupStateNormal = 0x0000;
constexpr quint16 kBackupStateStalled = 0x0400;

// Thrown for failures that this code detects itself, as opposed to the engine's FbException. Text
// reaches the caller unchanged.
struct TCopyFailure
{
    QString Text;
};

[[noreturn]] void fail(const QString &AText)
{
    throw TCopyFailure { AText };
}

// Reads errno, so call it directly after the failed system call, before another one can overwrite
// the reason.
QString posixError(const QString &AWhat, const QString &APath)
{
    return QStringLiteral("%1“%2”：%3").arg(AWhat, APath, QString::fromLocal8Bit(std::strerror(errno)));
}

QString fbErrorText(const FbException &AError)
{
    char buffer[2048];
    fb_get_master_interface()->getUtilInterface()->formatStatus(buffer, sizeof buffer, AError.getStatus());
    return QString::fromUtf8(buffer);
}

// One attachment through the client library's own API, beside whatever other connection
// this process holds; detached (or released) on destruction.
class TFbAttachment
{
public:
    TFbAttachment()
        : FMaster(fb_get_master_interface())
        , FStatusObj(FMaster->getStatus())
        , FStatus(FStatusObj)
    { }

    ~TFbAttachment()
    {
        Detach();
        FStatusObj->dispose();
    }

    TFbAttachment(const TFbAttachment &) = delete;
    TFbAttachment &operator=(const TFbAttachment &) = delete;

    // The provider and the parameter block are needed only for the call and are given back on
    // success and failure alike. The environment has to be prepared before the engine is asked to
    // attach.
    void Attach(const QString &APath, const QString &AUser, const QString &APassword)
    {
        TDbConnection::PrepareEngineEnvironment();
        IXpbBuilder *dpb = FMaster->getUtilInterface()->getXpbBuilder(&FStatus, IXpbBuilder::DPB, nullptr, 0);
        IProvider *provider = FMaster->getDispatcher();
        try {
            dpb->insertString(&FStatus, isc_dpb_user_name, AUser.toUtf8().constData());
            dpb->insertString(&FStatus, isc_dpb_password, APassword.toUtf8().constData());
            dpb->insertString(&FStatus, isc_dpb_lc_ctype, "UTF8");
            // The path is UTF-8 whatever locale the environment names.
            dpb->insertTag(&FStatus, isc_dpb_utf8_filename);
            FAttachment = provider->attachDatabase(&FStatus, QFile::encodeName(APath).constData(),
                dpb->getBufferLength(&FStatus), dpb->getBuffer(&FStatus));
        } catch (...) {
            provider->release();
            dpb->dispose();
            throw;
        }
        provider->release();
        dpb->dispose();
    }

    void Detach()
    {
        if (!FAttachment)
            return;
        // This wrapper records errors instead of throwing them, as the destructor must not throw.
        // After a failed detach the interface is still held and has to be released by hand.
        CheckStatusWrapper status(FMaster->getStatus());
        FAttachment->detach(&status);
        if (status.getState() & IStatus::STATE_ERRORS)
            FAttachment->release();
        status.dispose();
        FAttachment = nullptr;
    }

    // One statement without results in a transaction of its own.
    void ExecuteAndCommit(const char *ASql)
    {
        // A failed commit also lands in the catch block, so the transaction is rolled back before
        // the error goes on to the caller.
        ITransaction *tra = FAttachment->startTransaction(&FStatus, 0, nullptr);
        try {
            FAttachment->execute(&FStatus, tra, 0, ASql, SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
            tra->commit(&FStatus);
        } catch (...) {
            rollbackQuietly(tra);
            throw;
        }
    }

    // Whether the engine holds the database in a backup state (locked or merging).
    bool InBackupState()
    {
        ITransaction *tra = startReadTransaction();
        try {
            // The cast matters: queryInteger accepts SQL_INT64 and no other type.
            const qint64 state
                = queryInteger(tra, QStringLiteral("SELECT CAST(MON$BACKUP_STATE AS BIGINT) FROM MON$DATABASE"));
            tra->commit(&FStatus);
            return state != 0;
        } catch (...) {
            rollbackQuietly(tra);
            throw;
        }
    }

    // Lists and counts the tables within one snapshot, so the numbers fit together even if other
    // connections commit in the meantime.
    TFdbBackupCopy::TTableCounts ReadTableCounts()
    {
        ITransaction *tra = startReadTransaction();
        TFdbBackupCopy::TTableCounts counts;
        try {
            // Takes user tables only: no system tables, no views and no relations of a type other
            // than 0. The cast to VARCHAR yields the one type that queryTexts accepts.
            const QStringList names = queryTexts(tra,
                "SELECT CAST(TRIM(RDB$RELATION_NAME) AS VARCHAR(63) CHARACTER SET UTF8) FROM RDB$RELATIONS"
                " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"
                " AND COALESCE(RDB$RELATION_TYPE, 0) = 0 ORDER BY 1");
            for (const QString &name : names) {
                QString quoted = name;
                // Doubling the quotes keeps the name a single identifier: A"B is written as
                // "A""B".
                quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
                counts.insert(name, queryInteger(tra, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted)));
            }
            tra->commit(&FStatus);
        } catch (...) {
            rollbackQuietly(tra);
            throw;
        }
        return counts;
    }

private:
    // One snapshot, read only.
    ITransaction *startReadTransaction()
    {
        IXpbBuilder *tpb = FMaster->getUtilInterface()->getXpbBuilder(&FStatus, IXpbBuilder::TPB, nullptr, 0);
        ITransaction *tra = nullptr;
        try {
            // Concurrency is the engine's snapshot isolation: what others commit after the start
            // stays unseen until this transaction ends.
            tpb->insertTag(&FStatus, isc_tpb_concurrency);
            tpb->insertTag(&FStatus, isc_tpb_read);
            tpb->insertTag(&FStatus, isc_tpb_nowait);
            tra = FAttachment->startTransaction(&FStatus, tpb->getBufferLength(&FStatus), tpb->getBuffer(&FStatus));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
        return tra;
    }

    void rollbackQuietly(ITransaction *ATra)
    {
        // Uses a status of its own and does not throw, so a failing rollback cannot replace the
        // error that the caller is about to rethrow.
        CheckStatusWrapper status(FMaster->getStatus());
        ATra->rollback(&status);
        if (status.getState() & IStatus::STATE_ERRORS)
            ATra->release();
        status.dispose();
    }

    // Runs a one-column query; calls AOnRow with the row buffer and the column's layout.
    template <class F> void forEachRow(ITransaction *ATra, const QByteArray &ASql, F AOnRow)
    {
        IResultSet *rs = FAttachment->openCursor(
            &FStatus, ATra, 0, ASql.constData(), SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr, 0);
        IMessageMetadata *meta = nullptr;
        try {
            meta = rs->getMetadata(&FStatus);
            std::vector<unsigned char> row(meta->getMessageLength(&FStatus));
            // The lowest bit of the type only says whether the column may be NULL. Clearing it
            // lets the callbacks compare with the plain type constants.
            const unsigned type = meta->getType(&FStatus, 0) & ~1u;
            const unsigned offset = meta->getOffset(&FStatus, 0);
            const unsigned nullOffset = meta->getNullOffset(&FStatus, 0);
            while (rs->fetchNext(&FStatus, row.data()) == IStatus::RESULT_OK) {
                short isNull = 0;
                std::memcpy(&isNull, row.data() + nullOffset, sizeof isNull);
                // Rows with a NULL are passed over, so the callbacks never have to deal with one.
                if (!isNull)
                    AOnRow(type, row.data() + offset);
            }
            // A successful close also gives up the cursor, so release is called only on the
            // failure path. Resetting meta keeps the catch block from releasing it a second time
            // if close throws.
            meta->release();
            meta = nullptr;
            rs->close(&FStatus);
        } catch (...) {
            if (meta)
                meta->release();
            rs->release();
            throw;
        }
    }

    QStringList queryTexts(ITransaction *ATra, const char *ASql)
    {
        QStringList result;
        forEachRow(ATra, QByteArray(ASql), [&](unsigned type, const unsigned char *data) {
            if (type != SQL_VARYING)
                fail(QStringLiteral("查询结果的类型不对：%1").arg(type));
            quint16 length = 0;
            // A VARCHAR arrives as a two-byte length followed by the text; the length counts
            // bytes, not characters. It is copied out with memcpy because the buffer need not be
            // aligned for a direct read.
            std::memcpy(&length, data, sizeof length);
            result << QString::fromUtf8(reinterpret_cast<const char *>(data + 2), length);
        });
        return result;
    }

    // The one non-negative BIGINT of a one-row query.
    qint64 queryInteger(ITransaction *ATra, const QString &ASql)
    {
        // Stays at -1 if there is no row or the value is NULL, which the check below reports. That
        // is why the query itself must not yield negative numbers.
        qint64 result = -1;
        forEachRow(ATra, ASql.toUtf8(), [&](unsigned type, const unsigned char *data) {
            if (type != SQL_INT64)
                fail(QStringLiteral("查询结果的类型不对：%1").arg(type));
            std::memcpy(&result, data, sizeof result);
        });
        if (result < 0)
            fail(QStringLiteral("查询没有结果：%1").arg(ASql));
        return result;
    }

    IMaster *FMaster;
    IStatus *FStatusObj;
    ThrowStatusWrapper FStatus;
    IAttachment *FAttachment = nullptr;
};

// One write may take only part of the data, so the loop goes on from where it stopped: if 1000 of
// 4096 bytes were taken, it continues with the remaining 3096. A write interrupted by a signal is
// repeated.
void writeAll(int AFd, const unsigned char *AData, size_t ASize, const QString &APath)
{
    while (ASize > 0) {
        const ssize_t n = ::write(AFd, AData, ASize);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(posixError(QStringLiteral("无法写入文件"), APath));
        }
        AData += n;
        ASize -= size_t(n);
    }
}

// Byte copy of the frozen main file into the already created temporary file, synced.
void copyFileSynced(const QString &ASource, int ADestFd, const QString &ADestPath)
{
    TFileDescriptor src(::open(QFile::encodeName(ASource).constData(), O_RDONLY | O_CLOEXEC));
    if (src.Get() < 0)
        fail(posixError(QStringLiteral("无法打开文件"), ASource));
    std::vector<unsigned char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(src.Get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(posixError(QStringLiteral("无法读取文件"), ASource));
        }
        // Only a read of 0 bytes marks the end of the file; a short read is written out and the
        // loop continues.
        if (n == 0)
            break;
        writeAll(ADestFd, buffer.data(), size_t(n), ADestPath);
    }
    // The data has to be on disk before the file can take the destination's name, or a crash could
    // leave that name on an incomplete copy.
    if (::fsync(ADestFd) != 0)
        fail(posixError(QStringLiteral("无法把文件写到磁盘"), ADestPath));
}

// A file copied under the backup lock still says "locked" in its header; clearing that
// state makes it a normal database again (what the engine's own fix-up tool does).
void fixUpCopiedHeader(const QString &APath)
{
    TFileDescriptor fd(::open(QFile::encodeName(APath).constData(), O_RDWR | O_CLOEXEC));
    if (fd.Get() < 0)
        fail(posixError(QStringLiteral("无法打开文件"), APath));
    unsigned char header[64];
    // A file shorter than these 64 bytes fails here, before a field is taken from the buffer.
    if (::pread(fd.Get(), header, sizeof header, 0) != ssize_t(sizeof header))
        fail(QStringLiteral("文件没有数据库文件头：%1").arg(APath));
    quint16 ods = 0, flags = 0;
    std::memcpy(&ods, header + kOdsVersionOffset, sizeof ods);
    std::memcpy(&flags, header + kHeaderFlagsOffset, sizeof flags);
    const quint16 odsMajor = ods & ~kOdsFirebirdFlag;
    // Checked before anything is written, so a file with another layout is never altered. With
    // 0x800C in the version field the major version is 12 and passes; 0x800B gives 11 and fails.
    if (header[kPageTypeOffset] != kHeaderPageType || !(ods & kOdsFirebirdFlag) || odsMajor < 12 || odsMajor > 13)
        fail(QStringLiteral("不是本数据库引擎的数据库文件：%1").arg(APath));
    const quint16 state = flags & kBackupStateMask;
    if (state == kBackupStateNormal)
        return;
    if (state != kBackupStateStalled)
        fail(QStringLiteral("复制时数据库处于未知的备份状态：%1").arg(state, 0, 16));
    // Changes the state bits and leaves the other flags alone: 0x0402 becomes 0x0002.
    flags = (flags & ~kBackupStateMask) | kBackupStateNormal;
    if (::pwrite(fd.Get(), &flags, sizeof flags, kHeaderFlagsOffset) != ssize_t(sizeof flags))
        fail(posixError(QStringLiteral("无法写入文件"), APath));
    // The result of closing counts too, as a write error may show up only then.
    if (::fsync(fd.Get()) != 0 || !fd.Close())
        fail(posixError(QStringLiteral("无法把文件写到磁盘"), APath));
}

// Freezes the main file. A lock an interrupted run left behind (the database is still in a
// backup state) is merged first; a failure to lock (no room for the delta file beside the
// database) is reported as it is, without the delta file that attempt made.
void beginBackupLock(TFbAttachment &ASource, const QString &ASourceFdb)
{
    if (ASource.InBackupState())
        ASource.ExecuteAndCommit("ALTER DATABASE END BACKUP");
    const QByteArray delta = QFile::encodeName(ASourceFdb + QStringLiteral(".delta"));
    struct stat st;
    // Remembers whether the delta file was there already, so that the clean-up after a failed lock
    // removes only one made by this attempt. lstat looks at the name itself, so even a dangling
    // link counts as present.
    const bool deltaBefore = ::lstat(delta.constData(), &st) == 0;
    try {
        ASource.ExecuteAndCommit("ALTER DATABASE BEGIN BACKUP");
    } catch (...) {
        if (!deltaBefore)
            ::unlink(delta.constData());
        throw;
    }
}

// Puts the folder's entry, and with it the rename, on disk. Failures are ignored because the copy
// already bears its final name by then.
void syncFolder(const QString &AFolder)
{
    TFileDescriptor fd(::open(QFile::encodeName(AFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

QString makeTemporaryPath(const QString &ADestFilePath)
{
    const QFileInfo dest(ADestFilePath);
    // Setting the high bit guarantees eight hex digits without padding: 0x2A becomes 1000002a.
    // IsTemporaryCopyName relies on exactly eight lowercase digits.
    const QString tag = QString::number(QRandomGenerator::global()->generate() | 0x10000000u, 16).right(8);
    // The temporary file lies in the destination's own folder because rename cannot move a file to
    // another file system.
    return dest.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + dest.fileName() + QStringLiteral(".part-") + tag;
}

} // namespace

bool TFdbBackupCopy::IsTemporaryCopyName(const QString &AFileName)
{
    // Must match what makeTemporaryPath builds, for example ".book.fdb.part-1000002a".
    static const QRegularExpression re(QStringLiteral("^\\..+\\.part-[0-9a-f]{8}$"));
    return re.match(AFileName).hasMatch();
}

// ACounts must not be null and is assigned only on success; on failure it keeps its earlier
// content.
bool TFdbBackupCopy::ReadTableCounts(
    const QString &AFdbFilePath, const QString &AUser, const QString &APassword, TTableCounts *ACounts, QString *AError)
{
    try {
        TFbAttachment db;
        db.Attach(AFdbFilePath, AUser, APassword);
        *ACounts = db.ReadTableCounts();
        return true;
    } catch (const FbException &e) {
        if (AError)
            *AError = fbErrorText(e);
    } catch (const TCopyFailure &e) {
        if (AError)
            *AError = e.Text;
    }
    return false;
}

bool TFdbBackupCopy::CopyTo(const QString &ASourceFdb, const QString &ADestFilePath, const QString &AUser,
    const QString &APassword, QString *AError)
{
    const QString tmpPath = makeTemporaryPath(ADestFilePath);
    const QByteArray tmpName = QFile::encodeName(tmpPath);
    bool tmpCreated = false;
    try {
        if (!QFileInfo(ASourceFdb).isFile())
            fail(QStringLiteral("数据库文件不存在：%1").arg(ASourceFdb));
        // O_EXCL makes the call fail if the name exists, so no other file is overwritten.
        // tmpCreated is set only afterwards, which keeps the clean-up from deleting a file that
        // this call did not create.
        TFileDescriptor tmp(::open(tmpName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (tmp.Get() < 0)
            fail(posixError(QStringLiteral("无法创建文件"), tmpPath));
        tmpCreated = true;

        TTableCounts sourceCounts;
        {
            // The block detaches the source before the copy is fixed up and checked.
            TFbAttachment source;
            source.Attach(ASourceFdb, AUser, APassword);
            beginBackupLock(source, ASourceFdb);
            try {
                // The bytes are copied beside the count of the frozen file's rows, which the
                // copy must hold too: the copy is plain file reading and writing, the count
                // the engine's work on this thread. Nothing else commits on this thread until
                // the lock ends, so the count's snapshot sees what the frozen file holds.
                std::exception_ptr copyFailure;
                // An exception that left the thread's function would end the program, so it is
                // stored and rethrown on the calling thread. copyFailure may be read only after
                // the join.
                std::thread copier([&] {
                    try {
                        copyFileSynced(ASourceFdb, tmp.Get(), tmpPath);
                    } catch (...) {
                        copyFailure = std::current_exception();
                    }
                });
                try {
                    sourceCounts = source.ReadTableCounts();
                } catch (...) {
                    // The thread uses local variables of this function, and destroying a
                    // std::thread that was not joined ends the program, so wait for it before
                    // passing the error on.
                    copier.join();
                    throw;
                }
                copier.join();
                if (copyFailure)
                    std::rethrow_exception(copyFailure);
            } catch (...) {
                // The database must not stay locked after a failure. An error from this statement
                // is dropped so that the first one is reported; a lock that remains is merged by
                // beginBackupLock on the next run.
                try {
                    source.ExecuteAndCommit("ALTER DATABASE END BACKUP");
                } catch (...) { }
                throw;
            }
            // Stands outside the inner try block, so a failure here is reported directly and the
            // statement is not run a second time.
            source.ExecuteAndCommit("ALTER DATABASE END BACKUP");
        }
        if (!tmp.Close())
            fail(posixError(QStringLiteral("无法关闭文件"), tmpPath));

        fixUpCopiedHeader(tmpPath);
        TTableCounts copyCounts;
        {
            TFbAttachment copy;
            copy.Attach(tmpPath, AUser, APassword);
            copyCounts = copy.ReadTableCounts();
        }
        // Compares table names as well as numbers, so a table present on one side only also counts
        // as a mismatch.
        if (copyCounts != sourceCounts)
            fail(QStringLiteral("备份文件的记录数与数据库不一致"));

        // Replaces an existing destination in one step. If it fails, tmpCreated is still true and
        // the temporary file is removed below; after success that name is gone, so the flag is
        // cleared.
        if (::rename(tmpName.constData(), QFile::encodeName(ADestFilePath).constData()) != 0)
            fail(posixError(QStringLiteral("无法改名为"), ADestFilePath));
        tmpCreated = false;
        syncFolder(QFileInfo(ADestFilePath).absolutePath());
        return true;
    } catch (const FbException &e) {
        if (AError)
            *AError = fbErrorText(e);
    } catch (const TCopyFailure &e) {
        if (AError)
            *AError = e.Text;
    }
    // Reached only after a failure, as success returns from within the try block.
    if (tmpCreated)
        ::unlink(tmpName.constData());
    return false;
}
