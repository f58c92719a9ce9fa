/*
 * Builds zip packages and detached Ed25519 signatures for tests of updates. Each object generates
 * its own key pair; Sign uses the secret half, and PublicKeyHex hands out the public half for
 * checking. A signature covers the bytes of the finished file, so the zip has to be written before
 * it is signed.
 */
#include "TestUpdatePackage.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QFile>

#include <zlib.h>

#include <sodium.h>

TestUpdatePackage::TestUpdatePackage()
{
    // Has to come before the keys are made. A repeated call returns 1, so only a negative value is
    // a failure.
    if (sodium_init() < 0)
        qFatal("libsodium could not be initialised");
    FPublicKey.resize(crypto_sign_PUBLICKEYBYTES);
    FSecretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(
        reinterpret_cast<unsigned char *>(FPublicKey.data()), reinterpret_cast<unsigned char *>(FSecretKey.data()));
}

QString TestUpdatePackage::PublicKeyHex() const
{
    return QString::fromLatin1(FPublicKey.toHex());
}

bool TestUpdatePackage::WriteZip(const QString &AZipPath, const QList<Entry> &AEntries, const QString &APassword)
{
    QuaZip zip(AZipPath);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    const QByteArray password = APassword.toUtf8();
    for (const Entry &e : AEntries) {
        QuaZipNewInfo info(e.Name);
        info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther
            | (e.Executable ? QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther
                            : QFileDevice::Permissions()));
        // The upper 16 bits hold the Unix mode. The mask clears only its file type, so the
        // permissions set above remain: 0644 with the type 0120000 becomes 0120644, a symbolic
        // link.
        if (e.UnixFileType != 0)
            info.externalAttr = (info.externalAttr & ~(0170000u << 16)) | (e.UnixFileType << 16);
        QuaZipFile file(&zip);
        // Zip encryption needs the checksum already when the entry is opened, so it is computed
        // before any data is written.
        const quint32 crc
            = quint32(crc32(0L, reinterpret_cast<const Bytef *>(e.Data.constData()), uInt(e.Data.size())));
        // An entry's own password wins over the common one, and Unencrypted wins over both.
        const QByteArray entryPassword = e.Password.isEmpty() ? password : e.Password.toUtf8();
        const bool encrypt = !entryPassword.isEmpty() && !e.Unencrypted;
        if (!file.open(QIODevice::WriteOnly, info, encrypt ? entryPassword.constData() : nullptr, crc))
            return false;
        file.write(e.Data);
        file.close();
        if (file.getZipError() != ZIP_OK)
            return false;
    }
    // Closing writes the central directory, so the final result is known only afterwards.
    zip.close();
    return zip.getZipError() == ZIP_OK;
}

QByteArray TestUpdatePackage::Sign(const QString &AFilePath) const
{
    QFile f(AFilePath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray data = f.readAll();
    QByteArray signature(crypto_sign_BYTES, '\0');
    // The length pointer may be null, as a detached signature has the fixed size
    // crypto_sign_BYTES.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char *>(data.constData()), quint64(data.size()),
        reinterpret_cast<const unsigned char *>(FSecretKey.constData()));
    return signature;
}

// The temporary object has fresh keys, so the signature is well formed but does not verify with
// another object's public key.
QByteArray TestUpdatePackage::SignWithNewKey(const QString &AFilePath)
{
    return TestUpdatePackage().Sign(AFilePath);
}

bool TestUpdatePackage::WriteSignature(const QString &AFilePath, const QString &ASignaturePath) const
{
    QFile out(ASignaturePath);
    // For an unreadable input Sign returns nothing, so 0 bytes are written and the comparison
    // gives false.
    return out.open(QIODevice::WriteOnly) && out.write(Sign(AFilePath)) == crypto_sign_BYTES;
}
