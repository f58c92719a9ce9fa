#pragma once

#include <QByteArray>
#include <QString>

// Detached Ed25519 signatures of update packages: the vendor signs the package with its
// private key, the program holds the public key and runs only what it verifies.
class TUpdateSignature
{
public:
    enum : int { PublicKeyBytes = 32, SignatureBytes = 64 };

    // ASignatureFilePath holds the 64-byte signature of the whole package file.
    static bool VerifyFile(const QString &AFilePath, const QString &ASignatureFilePath, const QString &APublicKeyHex);
    static bool Verify(const QByteArray &AData, const QByteArray &ASignature, const QByteArray &APublicKey);
    // The key from 64 hexadecimal digits, or empty.
    static QByteArray PublicKeyFromHex(const QString &AHex);
};
