#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Update packages made by a test: zip entries with the traditional password encryption,
// signed with a key pair the test makes itself.
class TestUpdatePackage
{
public:
    struct Entry {
        QString Name;
        QByteArray Data;
        bool Executable = false;
    };

    TestUpdatePackage();

    QString PublicKeyHex() const;
    // Writes the archive; an empty password stores the entries unencrypted.
    static bool WriteZip(const QString &AZipPath, const QList<Entry> &AEntries, const QString &APassword);
    // The detached signature of the file's bytes, with this key pair or with another one.
    QByteArray Sign(const QString &AFilePath) const;
    static QByteArray SignWithNewKey(const QString &AFilePath);
    bool WriteSignature(const QString &AFilePath, const QString &ASignaturePath) const;

private:
    QByteArray FPublicKey;
    QByteArray FSecretKey;
};
