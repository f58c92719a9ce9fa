/*
 * Drives a Firebird server's services manager to back up a book into a local file and to restore
 * one from it. Each public operation runs inside guarded, which turns exceptions into false and a
 * reason. TServiceManager attaches, Start launches one action, and repeated Query calls exchange
 * data with it through the Reply buffer. parseReply reads each answer and its More flag decides
 * whether the loop goes on. File name lookup and dropping go through TFbServerAttachment instead.
 */
#include "core/backup/TFbServiceBackup.h"

#include "core/backup/TFbServerAttachment.h"
#include "core/db/TDbConnection.h"

#include <firebird/Interface.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

using namespace Firebird;

namespace {

// Carries a reason found on this side, such as a file error or a malformed answer, where there is
// no engine status to build an FbException from.
struct TServiceFailure
{
    QString Text;
};

[[noreturn]] void fail(const QString &AText)
{
    throw TServiceFailure { AText };
}

// Runs AWork and turns its failure into false and *AError.
template <class F> bool guarded(QString *AError, F AWork)
{
    // The objects local to AWork are destroyed before a catch block runs, so attachments are
    // already closed when the reason is stored. Other exception types pass through to the caller,
    // and *AError is left alone on success.
    try {
        AWork();
        return true;
    } catch (const FbException &e) {
        if (AError)
            *AError = TFbServerAttachment::ErrorText(e);
    } catch (const TServiceFailure &e) {
        if (AError)
            *AError = e.Text;
    } catch (const TFbServerAttachment::TFailure &e) {
        if (AError)
            *AError = e.Text;
    }
    return false;
}

quint32 readLE(const unsigned char *AData, int ABytes)
{
    // The lowest byte comes first, so the loop starts at the highest: bytes 0x10 0x27 give 0x27,
    // then 0x2710, which is 10000.
    quint32 v = 0;
    for (int i = ABytes - 1; i >= 0; --i)
        v = (v << 8) | AData[i];
    return v;
}

// The answer of one query, item by item: the stream data or text line, how many bytes of
// input the service asks for, and whether it has more to say.
struct TServiceReply
{
    std::vector<unsigned char> Data;
    quint32 StdinRequest = 0;
    bool More = false;
};

TServiceReply parseReply(const std::vector<unsigned char> &AReply)
{
    // A data item of 3 bytes followed by isc_info_end returns those bytes with More set, so the
    // caller asks again; an item of length 0 leaves More false and ends the caller's loop.
    TServiceReply r;
    const unsigned char *p = AReply.data();
    const unsigned char *end = p + AReply.size();
    while (p < end) {
        const unsigned char tag = *p++;
        switch (tag) {
        // The parser has to stop here because the buffer is reused: bytes past this tag are not
        // part of the current answer.
        case isc_info_end:
            return r;
        case isc_info_truncated:
        case isc_info_data_not_ready:
        case isc_info_svc_timeout:
            // Nothing follows in this answer; the service has more to say.
            r.More = true;
            return r;
        case isc_info_svc_stdin:
            if (end - p < 4)
                fail(QStringLiteral("备份服务的回答不完整"));
            r.StdinRequest = readLE(p, 4);
            p += 4;
            if (r.StdinRequest)
                r.More = true;
            break;
        case isc_info_svc_to_eof:
        case isc_info_svc_line: {
            if (end - p < 2)
                fail(QStringLiteral("备份服务的回答不完整"));
            const quint32 length = readLE(p, 2);
            p += 2;
            // Checked before copying, so a length larger than what is left of the buffer raises a
            // failure instead of a read past its end.
            if (quint32(end - p) < length)
                fail(QStringLiteral("备份服务的回答不完整"));
            r.Data.insert(r.Data.end(), p, p + length);
            p += length;
            if (length)
                r.More = true;
            break;
        }
        default:
            fail(QStringLiteral("备份服务的回答无法识别：%1").arg(tag));
        }
    }
    return r;
}

// One attachment to the server's services manager.
class TServiceManager
{
public:
    explicit TServiceManager(const TFirebirdConnectionParams &AParams)
        : FMaster(fb_get_master_interface())
        , FStatusObj(FMaster->getStatus())
        , FStatus(FStatusObj)
    {
        TDbConnection::PrepareEngineEnvironment();
        IXpbBuilder *spb = FMaster->getUtilInterface()->getXpbBuilder(&FStatus, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        IProvider *provider = FMaster->getDispatcher();
        try {
            spb->insertString(&FStatus, isc_spb_user_name, AParams.UserName.toUtf8().constData());
            spb->insertString(&FStatus, isc_spb_password, AParams.Password.toUtf8().constData());
            spb->insertTag(&FStatus, isc_spb_utf8_filename);
            const QByteArray name = TFbServiceBackup::ServerPath(AParams, QStringLiteral("service_mgr")).toUtf8();
            FService = provider->attachServiceManager(
                &FStatus, name.constData(), spb->getBufferLength(&FStatus), spb->getBuffer(&FStatus));
        } catch (...) {
            // With no destructor call after a failed constructor, everything acquired so far is
            // released here before the error goes on.
            provider->release();
            spb->dispose();
            FStatusObj->dispose();
            throw;
        }
        provider->release();
        spb->dispose();
    }

    ~TServiceManager()
    {
        // Uses a separate status that does not throw. FService is set here, since a failed attach
        // leaves the constructor by exception.
        CheckStatusWrapper status(FMaster->getStatus());
        FService->detach(&status);
        if (status.getState() & IStatus::STATE_ERRORS)
            FService->release();
        status.dispose();
        FStatusObj->dispose();
    }

    TServiceManager(const TServiceManager &) = delete;
    TServiceManager &operator=(const TServiceManager &) = delete;

    // Starts an action on one database; AAddItems adds the action's own items.
    template <class F> void Start(unsigned char AAction, const QString &ADbPath, F AAddItems)
    {
        IXpbBuilder *spb = FMaster->getUtilInterface()->getXpbBuilder(&FStatus, IXpbBuilder::SPB_START, nullptr, 0);
        try {
            // The action tag has to open the block; the database name and the action's own items
            // follow it.
            spb->insertTag(&FStatus, AAction);
            spb->insertString(&FStatus, isc_spb_dbname, ADbPath.toUtf8().constData());
            AAddItems(spb, &FStatus);
            FService->start(&FStatus, spb->getBufferLength(&FStatus), spb->getBuffer(&FStatus));
        } catch (...) {
            spb->dispose();
            throw;
        }
        spb->dispose();
    }

    // Waits until the started action has finished, its output dropped.
    void WaitDone()
    {
        // Asking for output lines is what makes the loop wait: a line or a not-ready answer sets
        // More, and an empty line ends it.
        const std::vector<unsigned char> items { isc_info_svc_line };
        for (;;) {
            Query({}, items);
            if (!parseReply(Reply).More)
                break;
        }
    }

    // One exchange with the running service; the answer stays in Reply.
    void Query(const std::vector<unsigned char> &ASend, const std::vector<unsigned char> &AItems)
    {
        FService->query(&FStatus, unsigned(ASend.size()), ASend.empty() ? nullptr : ASend.data(),
            unsigned(AItems.size()), AItems.data(), unsigned(Reply.size()), Reply.data());
    }

    // An answer's length travels in two bytes: a larger buffer comes back truncated and empty.
    std::vector<unsigned char> Reply = std::vector<unsigned char>(65000);

private:
    // Members are initialised in this order, and each of the first three is built from the one
    // before it, so the order must be kept.
    IMaster *FMaster;
    IStatus *FStatusObj;
    ThrowStatusWrapper FStatus;
    IService *FService = nullptr;
};

void writeAll(int AFd, const unsigned char *AData, size_t ASize, const QString &APath)
{
    while (ASize > 0) {
        // One write may take less than asked: of 65000 bytes the first call may take 40000 and the
        // next round writes the other 25000. An interrupted call is repeated with nothing
        // advanced.
        const ssize_t n = ::write(AFd, AData, ASize);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("无法写入文件“%1”：%2").arg(APath, QString::fromLocal8Bit(std::strerror(errno))));
        }
        AData += n;
        ASize -= size_t(n);
    }
}

} // namespace

QString TFbServiceBackup::ServerPath(const TFirebirdConnectionParams &AParams, const QString &APath)
{
    // A blank host means a local path, returned unchanged. Host "srv" with port 0 and path "book"
    // gives "srv/3050:book", as a port that is not positive falls back to 3050.
    const QString host = AParams.ServerIP.trimmed();
    if (host.isEmpty())
        return APath;
    return QStringLiteral("%1/%2:%3").arg(host).arg(AParams.ServerPort > 0 ? AParams.ServerPort : 3050).arg(APath);
}

bool TFbServiceBackup::BackupToFd(
    const TFirebirdConnectionParams &AParams, int AFd, const QString &ADestPath, QString *AError)
{
    return guarded(AError, [&] {
        TServiceManager svc(AParams);
        // The file name "stdout" makes the service send the backup over the connection instead of
        // writing a file on the server.
        svc.Start(isc_action_svc_backup, AParams.AliasName, [](IXpbBuilder *ASpb, ThrowStatusWrapper *AStatus) {
            ASpb->insertString(AStatus, isc_spb_bkp_file, "stdout");
        });
        const std::vector<unsigned char> items { isc_info_svc_to_eof };
        for (;;) {
            svc.Query({}, items);
            // The data is written before More is tested, so bytes in the last answer are kept. AFd
            // stays open for the caller, and after a failure it may hold part of a backup.
            const TServiceReply r = parseReply(svc.Reply);
            if (!r.Data.empty())
                writeAll(AFd, r.Data.data(), r.Data.size(), ADestPath);
            if (!r.More)
                break;
        }
    });
}

bool TFbServiceBackup::RestoreFromFile(
    const TFirebirdConnectionParams &AParams, const QString &ABackupFile, const QString &AServerDbPath, QString *AError)
{
    return guarded(AError, [&] {
        // Opened before the server is contacted, so an unreadable backup file fails without
        // starting a restore.
        QFile in(ABackupFile);
        if (!in.open(QIODevice::ReadOnly))
            fail(QStringLiteral("无法打开文件“%1”：%2").arg(ABackupFile, in.errorString()));
        TServiceManager svc(AParams);
        svc.Start(isc_action_svc_restore, AServerDbPath, [](IXpbBuilder *ASpb, ThrowStatusWrapper *AStatus) {
            ASpb->insertString(AStatus, isc_spb_bkp_file, "stdin");
            // The create option makes the restore refuse a database that already exists instead of
            // replacing it.
            ASpb->insertInt(AStatus, isc_spb_options, isc_spb_res_create);
        });
        const std::vector<unsigned char> items { isc_info_svc_stdin, isc_info_svc_line };
        std::vector<unsigned char> send;
        // A chunk's length travels in two bytes.
        constexpr qint64 kMaxChunk = 60000;
        for (;;) {
            // The first query sends nothing and learns how much input is wanted; each chunk then
            // travels with the following query. A request sets More as well, so the loop cannot
            // end with a chunk still unsent.
            svc.Query(send, items);
            // Cleared so that a chunk goes out once, even when the next answer asks for no input.
            send.clear();
            const TServiceReply r = parseReply(svc.Reply);
            if (r.StdinRequest) {
                // A request for 100000 bytes is cut to 60000, or 0xEA60, sent as length bytes 0x60
                // and 0xEA after the tag. The service asks again for the rest.
                const qint64 want = qMin<qint64>(r.StdinRequest, kMaxChunk);
                send.resize(3 + size_t(want));
                const qint64 got = in.read(reinterpret_cast<char *>(send.data() + 3), want);
                if (got < 0)
                    fail(QStringLiteral("无法读取文件“%1”：%2").arg(ABackupFile, in.errorString()));
                send.resize(3 + size_t(got)); // none left: an empty line ends the input
                send[0] = isc_info_svc_line;
                send[1] = static_cast<unsigned char>(got & 0xFF);
                send[2] = static_cast<unsigned char>((got >> 8) & 0xFF);
            }
            if (!r.More)
                break;
        }
    });
}

bool TFbServiceBackup::ServerFileName(const TFirebirdConnectionParams &AParams, QString *AFileName, QString *AError)
{
    return guarded(AError, [&] {
        // *AFileName is assigned when the lookup succeeds and keeps its old value otherwise; the
        // pointer itself must not be null.
        TFbServerAttachment db(AParams, AParams.AliasName);
        *AFileName = db.FileName();
    });
}

bool TFbServiceBackup::DropDatabase(
    const TFirebirdConnectionParams &AParams, const QString &AServerDbPath, QString *AError)
{
    return guarded(AError, [&] {
        try {
            // The plain drop is tried first. An engine error here is not reported; it leads to the
            // online step below, and the reason the caller sees comes from there or from the
            // second attempt.
            TFbServerAttachment db(AParams, AServerDbPath);
            db.Drop();
            return;
        } catch (const FbException &) {
            // A restore that failed while activating an index leaves its database shut down.
        }
        {
            TServiceManager svc(AParams);
            svc.Start(isc_action_svc_properties, AServerDbPath, [](IXpbBuilder *ASpb, ThrowStatusWrapper *AStatus) {
                const unsigned char normal = isc_spb_prp_sm_normal;
                ASpb->insertBytes(AStatus, isc_spb_prp_online_mode, &normal, 1);
            });
            // Start returns while the action may still be running, so the second attachment has to
            // wait for the database to be online. The enclosing block also closes the service
            // attachment first.
            svc.WaitDone();
        }
        TFbServerAttachment db(AParams, AServerDbPath);
        db.Drop();
    });
}
