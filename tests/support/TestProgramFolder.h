#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test: the data (database, options, backups) go there,
// the configuration of the given mini-app is current, and the global objects can be made.
class TestProgramFolder
{
public:
    explicit TestProgramFolder(int AAppID = 6);
    ~TestProgramFolder();

    QString Path() const { return FDir.path(); }
    QString FilePath(const QString &AName) const { return FDir.filePath(AName); }

    // CreateGlobalObjects over this folder (FreeGlobalObjects on destruction when still held).
    void CreateGlobals();
    void FreeGlobals();

private:
    QTemporaryDir FDir;
    bool FGlobals = false;
};
