#pragma once

#include "MsgBoxRecorder.h"
#include "TestHttpServer.h"
#include "TestProgramFolder.h"
#include "TestUpdatePackage.h"

#include <QStringList>

// A program folder with the global objects, a local file server that the vendor settings
// point to, a key pair the program trusts, recorded message boxes, and a recorder in place
// of starting and ending programs.
class UpdateFixture
{
public:
    enum SignatureMode { SignGood, SignOtherKey, SignMissing, SignTruncated };

    UpdateFixture();
    ~UpdateFixture();

    TestProgramFolder Folder;
    TestHttpServer Server;
    TestUpdatePackage Keys;
    MsgBoxRecorder Boxes;

    struct Start
    {
        QString Program;
        QStringList Arguments;
    };
    QList<Start> Starts;
    int Ends = 0;
    bool StartSucceeds = true;

    static QString InfoPath();
    static QString ZipPath();
    QString UpdateDir() const;
    QString WorkFile(const QString &AName) const;

    void ServeInfo(const QByteArray &AText);
    // "[Version]" with Version1/2 = AVersion and one rule line.
    void ServeInfo(const QString &AVersion, const QString &ARule);
    // Builds the package in a work folder, serves it and its signature.
    void ServePackage(const QList<TestUpdatePackage::Entry> &AEntries, const QString &APassword,
        SignatureMode ASignature = SignGood, int AChunkSize = 0);
    // "_Main" and "_helper.dat_" with the vendor password.
    void ServeGoodPackage(int AChunkSize = 0);
};
