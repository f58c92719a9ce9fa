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
    struct Entry
    {
        Entry() = default;
        Entry(const QString &AName, const QByteArray &AData, bool AExecutable = false)
            : Name(AName)
            , Data(AData)
            , Executable(AExecutable)
        { }
        QString Name;
        QByteArray Data;
        bool Executable = false;
        // The kind of file the entry says it is (the file type bits of a Unix mode, such as
        // 0120000 for a symbolic link); 0 keeps the plain file (or folder) QuaZip writes.
        quint32 UnixFileType = 0;
        // Stored without the package password.
        bool Unencrypted = false;
        // When set, the entry's own password instead of the package's.
        QString Password;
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
