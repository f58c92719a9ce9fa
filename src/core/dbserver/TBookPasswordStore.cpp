#include "core/dbserver/TBookPasswordStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {
// Runs a keyring job to its end; the keyring answers over D-Bus, so the wait runs events.
TBookPasswordStore::TResult RunJob(QKeychain::Job &AJob, QString *AError)
{
    // A plain-text file in place of a missing keyring would put the password on disk.
    AJob.setInsecureFallback(false);
    AJob.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&AJob, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    AJob.start();
    loop.exec();
    if (AError)
        *AError = AJob.errorString();
    switch (AJob.error()) {
    case QKeychain::NoError:
        return TBookPasswordStore::TResult::Done;
    case QKeychain::EntryNotFound:
        return TBookPasswordStore::TResult::NotFound;
    default:
        return TBookPasswordStore::TResult::NoKeyring;
    }
}
} // namespace

TBookPasswordStore::TResult TBookPasswordStore::Read(const QString &AKey, QString *APassword, QString *AError)
{
    QKeychain::ReadPasswordJob job(ServiceName());
    job.setKey(AKey);
    const TResult r = RunJob(job, AError);
    if (APassword)
        *APassword = r == TResult::Done ? job.textData() : QString();
    return r;
}

TBookPasswordStore::TResult TBookPasswordStore::Write(const QString &AKey, const QString &APassword, QString *AError)
{
    QKeychain::WritePasswordJob job(ServiceName());
    job.setKey(AKey);
    job.setTextData(APassword);
    return RunJob(job, AError);
}

TBookPasswordStore::TResult TBookPasswordStore::Remove(const QString &AKey, QString *AError)
{
    QKeychain::DeletePasswordJob job(ServiceName());
    job.setKey(AKey);
    return RunJob(job, AError);
}
