#pragma once

#include <QString>

class QWidget;

// Paths of the running program: its folder, the database file and the options file.
class TApp
{
public:
    TApp();

    QString PCName;
    QWidget *LastModuleForm = nullptr;
    bool IsWorkFdb = false;
    QString fdbFilePath;

    // The executable's folder with a trailing "/".
    QString ExeDirWithSlant() const { return FExeDirWithSlant; }
    // Where the data live: the executable's folder, or the user's application data folder
    // when the executable's folder cannot be written (a system-wide install).
    QString DataDirWithSlant() const { return FDataDirWithSlant; }
    bool IsDevMode() const;
    bool IsVersionBinFolder() const;
    QString OptionsIniFilePath() const;

    void Init_FdbFilePath();

    // Tests and the test programs place a program folder of their own.
    static void OverrideExeDir(const QString &ADir);

    static QString ReadComputerName();
    static QString EnsureSlash(const QString &ADir);

private:
    QString FExeDirWithSlant;
    QString FDataDirWithSlant;
};

extern TApp *App;
