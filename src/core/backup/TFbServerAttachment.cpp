/*
 * Holds a raw client-library attachment to one database, opened by the constructor and given up by
 * the destructor or by Drop. The calls between them share FStatusObj, clearing it first and
 * wrapping it so that an engine error is thrown as FbException. After a successful Drop the object
 * has no attachment left, so FileName and ExecuteAndCommit must not follow it.
 */
#include "core/backup/TFbServerAttachment.h"

#include "core/backup/TFbServiceBackup.h"
#include "core/db/TDbConnection.h"

#include <firebird/Interface.h>

using namespace Firebird;

namespace {

quint32 readLE2(const unsigned char *AData)
{
    return quint32(AData[0]) | (quint32(AData[1]) << 8);
}

[[noreturn]] void noFileName()
{
    throw TFbServerAttachment::TFailure { QStringLiteral("服务器没有说出数据库文件的位置") };
}

} // namespace

TFbServerAttachment::TFbServerAttachment(const TFirebirdConnectionParams &AParams, const QString &APath)
    : FMaster(fb_get_master_interface())
    , FStatusObj(FMaster->getStatus())
{
    TDbConnection::PrepareEngineEnvironment();
    FStatusObj->init();
    ThrowStatusWrapper status(FStatusObj);
    IXpbBuilder *dpb = FMaster->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    IProvider *provider = FMaster->getDispatcher();
    try {
        dpb->insertString(&status, isc_dpb_user_name, AParams.UserName.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_password, AParams.Password.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        dpb->insertTag(&status, isc_dpb_utf8_filename);
        const QByteArray name = TFbServiceBackup::ServerPath(AParams, APath).toUtf8();
        FAttachment = provider->attachDatabase(
            &status, name.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the provider, the
        // parameter block and the status are given back here.
        provider->release();
        dpb->dispose();
        FStatusObj->dispose();
        throw;
    }
    provider->release();
    dpb->dispose();
}

TFbServerAttachment::~TFbServerAttachment()
{
    if (FAttachment) {
        // A checking wrapper is used because a destructor must not throw. A successful detach also
        // gives up the interface; after a failed one the reference has to be released by hand.
        CheckStatusWrapper status(FMaster->getStatus());
        FAttachment->detach(&status);
        if (status.getState() & IStatus::STATE_ERRORS)
            FAttachment->release();
        status.dispose();
    }
    FStatusObj->dispose();
}

QString TFbServerAttachment::FileName()
{
    FStatusObj->init();
    ThrowStatusWrapper status(FStatusObj);
    const unsigned char items[] = { isc_info_db_id, isc_info_end };
    unsigned char buffer[2048] = {};
    FAttachment->getInfo(&status, sizeof items, items, sizeof buffer, buffer);
    // isc_info_db_id, length, count of names, then each name as a length byte and its bytes
    if (buffer[0] != isc_info_db_id)
        noFileName();
    // The length covers the count byte, the name's length byte and the names. A 14-byte first name
    // therefore needs a length of at least 16, and the whole item must fit in the buffer before
    // byte 4 and the name are read.
    const quint32 length = readLE2(buffer + 1);
    if (length < 2 || 3 + length > sizeof buffer)
        noFileName();
    const unsigned nameLength = buffer[4];
    if (nameLength + 2 > length)
        noFileName();
    return QString::fromUtf8(reinterpret_cast<const char *>(buffer + 5), int(nameLength));
}

void TFbServerAttachment::ExecuteAndCommit(const QString &ASql)
{
    FStatusObj->init();
    ThrowStatusWrapper status(FStatusObj);
    IXpbBuilder *tpb = FMaster->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
    ITransaction *tra = nullptr;
    try {
        tpb->insertTag(&status, isc_tpb_concurrency);
        tpb->insertTag(&status, isc_tpb_write);
        tpb->insertTag(&status, isc_tpb_nowait);
        tra = FAttachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
        tpb->dispose();
        // Cleared so that the catch block does not dispose the builder a second time when the
        // statement or the commit fails.
        tpb = nullptr;
        const QByteArray sql = ASql.toUtf8();
        FAttachment->execute(&status, tra, 0, sql.constData(), SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
        tra->commit(&status);
    } catch (...) {
        if (tpb)
            tpb->dispose();
        if (tra) {
            // The rollback reports into a status of its own, so the first error is the one
            // rethrown even if the rollback fails too.
            CheckStatusWrapper quiet(FMaster->getStatus());
            tra->rollback(&quiet);
            if (quiet.getState() & IStatus::STATE_ERRORS)
                tra->release();
            quiet.dispose();
        }
        throw;
    }
}

void TFbServerAttachment::Drop()
{
    FStatusObj->init();
    ThrowStatusWrapper status(FStatusObj);
    FAttachment->dropDatabase(&status);
    // The drop ended the attachment, so the destructor must not detach it. If dropDatabase throws,
    // the pointer stays and the destructor detaches as usual.
    FAttachment = nullptr;
}

QString TFbServerAttachment::ErrorText(const FbException &AError)
{
    char buffer[2048];
    fb_get_master_interface()->getUtilInterface()->formatStatus(buffer, sizeof buffer, AError.getStatus());
    return QString::fromUtf8(buffer).trimmed();
}

QList<qint64> TFbServerAttachment::ErrorCodes(const FbException &AError)
{
    QList<qint64> codes;
    const intptr_t *v = AError.getStatus()->getErrors();
    while (v && *v != isc_arg_end) {
        // Entries are pairs of kind and value up to isc_arg_end, except isc_arg_cstring, which
        // takes three slots. Missing its third slot would make the loop read a text pointer as the
        // next kind.
        const intptr_t kind = *v++;
        const intptr_t value = *v++;
        if (kind == isc_arg_gds)
            codes << qint64(value);
        else if (kind == isc_arg_cstring)
            ++v; // a length before the text pointer
    }
    return codes;
}
