/*
 * Checks a file against a detached signature with libsodium. VerifyFile decodes the key, loads
 * signature and data and leaves the decision to Verify. Every failure gives the same false, so a
 * caller cannot tell an unreadable file from a wrong signature.
 */
#include "core/update/TUpdateSignature.h"

#include <QFile>

#include <sodium.h>

#include <cctype>

QByteArray TUpdateSignature::PublicKeyFromHex(const QString &AHex)
{
    const QByteArray hex = AHex.trimmed().toLatin1();
    if (hex.size() != 2 * PublicKeyBytes)
        return QByteArray();
    // fromHex() skips characters that are not hexadecimal, so without this check a mistyped digit
    // would yield a shorter key.
    for (const char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return QByteArray();
    }
    return QByteArray::fromHex(hex);
}

bool TUpdateSignature::Verify(const QByteArray &AData, const QByteArray &ASignature, const QByteArray &APublicKey)
{
    // The library gets bare pointers for signature and key and would read past the end of a
    // shorter array.
    if (ASignature.size() != SignatureBytes || APublicKey.size() != PublicKeyBytes)
        return false;
    // A repeated call returns 1, so only a negative value means failure.
    if (sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(ASignature.constData()),
               reinterpret_cast<const unsigned char *>(AData.constData()),
               static_cast<unsigned long long>(AData.size()),
               reinterpret_cast<const unsigned char *>(APublicKey.constData()))
        == 0;
}

bool TUpdateSignature::VerifyFile(
    const QString &AFilePath, const QString &ASignatureFilePath, const QString &APublicKeyHex)
{
    const QByteArray key = PublicKeyFromHex(APublicKeyHex);
    if (key.isEmpty())
        return false;
    QFile signature(ASignatureFilePath);
    if (!signature.open(QIODevice::ReadOnly) || signature.size() != SignatureBytes)
        return false;
    QFile data(AFilePath);
    if (!data.open(QIODevice::ReadOnly))
        return false;
    return Verify(data.readAll(), signature.readAll(), key);
}
