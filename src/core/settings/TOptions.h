#pragma once

#include "core/ini/TzIniOptions.h"

#include <QRect>
#include <QString>
#include <Qt>

// "Main-%s": usage counters of the running mini-app.
class TOptions_Main : public TzIniOptionSection
{
public:
    double InstallDateTime = 0; // days since 1899-12-30
    double TerminatedDateTime = 0; // days since 1899-12-30
    qint32 LaunchCount = 0;
    qint32 LastModuleID = 0;
    static QString SectionName();
    void AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation) override;
};

// "MainFormPosition-%s": the main window's last rectangle and state.
class TOptions_MainFormPosition : public TzIniOptionSection
{
public:
    bool IsMaximized = false;
    TWect NormalWect;
    static QString SectionName();
    void AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation) override;

    // In memory only: the state, and the rectangle (the window's geometry) unless maximized.
    void StoreMainFormSize(const QRect &AGeometry, Qt::WindowStates AWindowState);
    // The stored rectangle when it lies inside a work area of that size and is at least
    // 400 x 400, else an empty rectangle.
    QRect RestorableRect(const QSize &AWorkArea) const;
};

// "DatabaseBackup": shared by the mini-apps of one folder.
class TOptions_DatabaseBackup : public TzIniOptionSection
{
public:
    bool TimerBackupUsed = false;
    QString TimerBackupDisk1;
    QString TimerBackupDisk2;
    bool ExitingBackupUsed = false;
    QString ExitingBackupDisk1;
    QString ExitingBackupDisk2;
    static QString SectionName();
    void AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation) override;
};

// "Sum": only while mini-app 001 runs.
class TOptions_001_Sum : public TzIniOptionSection
{
public:
    qint32 LastMemoSumID = 0;
    qint32 LastGridSumID = 0;
    qint32 LastMoneySumID = 0;
    static QString SectionName();
    void AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation) override;
};

// "SayMoney": only while mini-app 002 runs.
class TOptions_002_SayMoney : public TzIniOptionSection
{
public:
    QString LastNumber;
    bool IsGroupByComma = true;
    static QString SectionName();
    void AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation) override;
};

// "PrimarySchoolMath": only while mini-app 004 runs.
class TOptions_004_PrimarySchoolMath : public TzIniOptionSection
{
public:
    qint32 LastStudentID = 0;
    qint32 LastLimitType = 0;
    qint32 LastLimitValue = 0;
    QString SpeedUnitName;
    static QString SectionName();
    void AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation) override;
};

class TOptions : public TzIniOptions
{
public:
    TOptions();

    TOptions_Main *Main = nullptr;
    TOptions_MainFormPosition *MainFormPosition = nullptr;
    TOptions_DatabaseBackup *DatabaseBackup = nullptr;
    TOptions_001_Sum *Sum = nullptr;
    TOptions_002_SayMoney *SayMoney = nullptr;
    TOptions_004_PrimarySchoolMath *PrimarySchoolMath = nullptr;

    // Through one ini object on App->OptionsIniFilePath().
    void LoadFromIni();
    void SaveToIni();
};

extern TOptions *Options;
