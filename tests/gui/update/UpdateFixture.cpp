/*
 * Stages an update on the local machine: the vendor settings are pointed at a local server and at
 * the public key of a test key pair, and starting or ending a program is recorded instead of done.
 * A test first serves an info text, usually also a package with its signature, then runs the check
 * and reads Starts, Ends and Boxes. The info text, the zip and the ".sig" beside it have fixed
 * paths that the program derives from the root URL.
 */
#include "UpdateFixture.h"

#include "core/config/TVendorSettings.h"
#include "core/util/TxProgramLauncher.h"
#include "gui/update/TxFlashUpdateForMaster2019.h"

#include <QDir>
#include <QFile>

UpdateFixture::UpdateFixture()
{
    // The globals come first because the next lines write through VendorSettings.
    Folder.CreateGlobals();
    VendorSettings->FilesRootUrl = Server.RootUrl();
    VendorSettings->UpdatePublicKeyHex = Keys.PublicKeyHex();
    TxProgramLauncher::SetStartHandler([this](const QString &AProgram, const QStringList &AArguments) {
        Starts.append(Start { AProgram, AArguments });
        return StartSucceeds;
    });
    TxProgramLauncher::SetEndHandler([this] { ++Ends; });
    // An empty name gives the path "work/", so this makes the folder that package.zip is written
    // to later.
    QDir().mkpath(WorkFile(QString()));
}

UpdateFixture::~UpdateFixture()
{
    // Both handlers capture this and are held outside the object, so they must be cleared before
    // the fixture is gone.
    TxProgramLauncher::SetStartHandler({});
    TxProgramLauncher::SetEndHandler({});
}

QString UpdateFixture::InfoPath()
{
    return QStringLiteral("/update/MiniApps/006_RedPacket/006_RedPacket.txt");
}

QString UpdateFixture::ZipPath()
{
    return QStringLiteral("/update/MiniApps/006_RedPacket/006_RedPacket.zip");
}

QString UpdateFixture::UpdateDir() const
{
    return TxFlashUpdateForMaster2019::UpdateDir();
}

QString UpdateFixture::WorkFile(const QString &AName) const
{
    return Folder.FilePath(QStringLiteral("work/") + AName);
}

void UpdateFixture::ServeInfo(const QByteArray &AText)
{
    Server.SetText(InfoPath(), AText);
}

void UpdateFixture::ServeInfo(const QString &AVersion, const QString &ARule)
{
    ServeInfo(QStringLiteral("[Version]\nVersion1=%1\nVersion2=%1\n[Rules]\n%2\n").arg(AVersion, ARule).toUtf8());
}

void UpdateFixture::ServePackage(
    const QList<TestUpdatePackage::Entry> &AEntries, const QString &APassword, SignatureMode ASignature, int AChunkSize)
{
    const QString zip = WorkFile(QStringLiteral("package.zip"));
    // A test may serve twice with one fixture, and each call uses the same file name.
    QFile::remove(zip);
    TestUpdatePackage::WriteZip(zip, AEntries, APassword);
    QFile f(zip);
    f.open(QIODevice::ReadOnly);
    TestHttpServer::Reply reply;
    reply.Body = f.readAll();
    reply.ChunkSize = AChunkSize;
    reply.ChunkDelayMs = AChunkSize > 0 ? 40 : 0;
    Server.SetReply(ZipPath(), reply);

    const QString sigPath = ZipPath() + QStringLiteral(".sig");
    switch (ASignature) {
    case SignGood:
        Server.SetText(sigPath, Keys.Sign(zip));
        break;
    case SignOtherKey:
        Server.SetText(sigPath, TestUpdatePackage::SignWithNewKey(zip));
        break;
    case SignMissing:
        // Withdraws a signature that an earlier call may have put at this path.
        Server.Remove(sigPath);
        break;
    case SignTruncated:
        Server.SetText(sigPath, Keys.Sign(zip).left(63));
        break;
    }
}

void UpdateFixture::ServeGoodPackage(int AChunkSize)
{
    ServePackage({ { QStringLiteral("_Main"), QByteArray("#!/bin/sh\nexit 0\n"), true },
                     { QStringLiteral("_helper.dat_"), QByteArray("new helper") } },
        VendorSettings->UpdatePackagePassword, SignGood, AChunkSize);
}
