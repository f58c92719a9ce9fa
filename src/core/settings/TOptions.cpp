/*
 * Moves the option sections between memory and one ini file. LoadFromIni and SaveToIni open the
 * file and pass it to AccessAll with the direction, and the AccessIni of a section serves both
 * directions, so reading and writing share one list of keys. CurrentAppConfig decides the numbered
 * section names and whether the 001, 002 and 004 sections take part, so it has to be set before
 * either call. Load before saving, because a save works from whatever the fields hold at that
 * moment.
 */
#include "core/settings/TOptions.h"

#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/ini/TxDateTimeDays.h"
#include "core/ini/TxIniFileObject.h"
#include "core/settings/TMyUtils.h"

TOptions *Options = nullptr;

namespace {
// Takes a pointer to one of the Is_ methods so that the sections share the null test: without a
// configuration no mini-app counts as running.
bool isRunning(bool (TMiniAppConfig::*AIs)() const)
{
    return CurrentAppConfig && (CurrentAppConfig->*AIs)();
}
} // namespace

// ---- Main-%s ----

QString TOptions_Main::SectionName()
{
    return TMyUtils::MakeSectionName(QStringLiteral("Main-%s"));
}

void TOptions_Main::AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation)
{
    const QString section = SectionName();
    // Zeroing first keeps a value from an earlier read from passing for one read now; the test for
    // a zero InstallDateTime below relies on it. LaunchCount is not reset here.
    if (AOperation == rwRead) {
        LastModuleID = 0;
        InstallDateTime = 0;
        TerminatedDateTime = 0;
    }
    AccessDateTime(AIni, AOperation, section, InstallDateTime, QStringLiteral("InstallDateTime"));
    AccessDateTime(AIni, AOperation, section, TerminatedDateTime, QStringLiteral("TerminatedDateTime"));
    AccessInteger(AIni, AOperation, section, LaunchCount, QStringLiteral("LaunchCount"), 0);
    AccessInteger(AIni, AOperation, section, LastModuleID, QStringLiteral("LastModuleID"), 0);
    // No install time was read, so the present moment is taken. It stays in memory until the next
    // write stores it.
    if (AOperation == rwRead && InstallDateTime == 0)
        InstallDateTime = TxDateTimeDays::Now();
}

// ---- MainFormPosition-%s ----

QString TOptions_MainFormPosition::SectionName()
{
    return TMyUtils::MakeSectionName(QStringLiteral("MainFormPosition-%s"));
}

void TOptions_MainFormPosition::AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation)
{
    const QString section = SectionName();
    AccessBool(AIni, AOperation, section, IsMaximized, QStringLiteral("IsMaximized"));
    AccessWect(AIni, AOperation, section, NormalWect, QStringLiteral("NormalWect"));
}

void TOptions_MainFormPosition::StoreMainFormSize(const QRect &AGeometry, Qt::WindowStates AWindowState)
{
    // A maximized window's geometry is not its normal size, so only the flag is taken then and
    // NormalWect keeps the last rectangle from before, ready for when the window is restored.
    IsMaximized = AWindowState.testFlag(Qt::WindowMaximized);
    if (IsMaximized)
        return;
    NormalWect.Left = AGeometry.x();
    NormalWect.Top = AGeometry.y();
    NormalWect.Width = AGeometry.width();
    NormalWect.Height = AGeometry.height();
}

// With a work area of 1920 x 1040, Left 1600 and Width 800 reach 2400, beyond 1920, so the result
// is empty; Left 100, Top 50 and 800 x 600 come back as stored. The caller has to test for the
// empty result before using it as a geometry.
QRect TOptions_MainFormPosition::RestorableRect(const QSize &AWorkArea) const
{
    const TWect &w = NormalWect;
    // 64-bit sums: the numbers come from a file that may have been edited by hand.
    if (w.Left >= 0 && w.Top >= 0 && qint64(w.Left) + w.Width <= AWorkArea.width()
        && qint64(w.Top) + w.Height <= AWorkArea.height() && w.Width >= 400 && w.Height >= 400)
        return QRect(w.Left, w.Top, w.Width, w.Height);
    return QRect();
}

// ---- DatabaseBackup ----

QString TOptions_DatabaseBackup::SectionName()
{
    return QStringLiteral("DatabaseBackup");
}

void TOptions_DatabaseBackup::AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation)
{
    const QString section = SectionName();
    AccessBoolDef(AIni, AOperation, section, TimerBackupUsed, QStringLiteral("TimerBackupUsed"), false);
    AccessStringDef(AIni, AOperation, section, TimerBackupDisk1, QStringLiteral("TimerBackupDisk1"), QString());
    AccessStringDef(AIni, AOperation, section, TimerBackupDisk2, QStringLiteral("TimerBackupDisk2"), QString());
    AccessBoolDef(AIni, AOperation, section, ExitingBackupUsed, QStringLiteral("ExitingBackupUsed"), false);
    AccessStringDef(AIni, AOperation, section, ExitingBackupDisk1, QStringLiteral("ExitingBackupDisk1"), QString());
    AccessStringDef(AIni, AOperation, section, ExitingBackupDisk2, QStringLiteral("ExitingBackupDisk2"), QString());
}

// ---- sections of the other mini-apps, touched only while that mini-app runs ----

QString TOptions_001_Sum::SectionName()
{
    return QStringLiteral("Sum");
}

void TOptions_001_Sum::AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation)
{
    // While another mini-app runs, this returns in both directions: a read leaves the fields as
    // they are, and a write does not touch the section, so the values stored by mini-app 001 are
    // not replaced by defaults.
    if (!isRunning(&TMiniAppConfig::Is_001_Sum))
        return;
    const QString section = SectionName();
    AccessInteger(AIni, AOperation, section, LastMemoSumID, QStringLiteral("LastMemoSumID"), 0);
    AccessInteger(AIni, AOperation, section, LastGridSumID, QStringLiteral("LastGridSumID"), 0);
    AccessInteger(AIni, AOperation, section, LastMoneySumID, QStringLiteral("LastMoneySumID"), 0);
}

QString TOptions_002_SayMoney::SectionName()
{
    return QStringLiteral("SayMoney");
}

void TOptions_002_SayMoney::AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation)
{
    if (!isRunning(&TMiniAppConfig::Is_002_SayMoney))
        return;
    const QString section = SectionName();
    AccessStringDef(AIni, AOperation, section, LastNumber, QStringLiteral("LastNumber"), QString());
    AccessBoolDef(AIni, AOperation, section, IsGroupByComma, QStringLiteral("IsGroupByComma"), true);
}

QString TOptions_004_PrimarySchoolMath::SectionName()
{
    return QStringLiteral("PrimarySchoolMath");
}

void TOptions_004_PrimarySchoolMath::AccessIni(TxIniFileObject &AIni, TReadOrWrite AOperation)
{
    if (!isRunning(&TMiniAppConfig::Is_004_PrimarySchoolMath))
        return;
    const QString section = SectionName();
    AccessIntegerDef(AIni, AOperation, section, LastStudentID, QStringLiteral("LastStudentID"), 0);
    AccessIntegerDef(AIni, AOperation, section, LastLimitType, QStringLiteral("LastLimitType"), 0);
    AccessIntegerDef(AIni, AOperation, section, LastLimitValue, QStringLiteral("LastLimitValue"), 0);
    AccessStringDef(AIni, AOperation, section, SpeedUnitName, QStringLiteral("SpeedUnitName"), QString());
}

// ---- the options object ----

TOptions::TOptions()
{
    Main = CreateByClass_AsPointer<TOptions_Main>();
    MainFormPosition = CreateByClass_AsPointer<TOptions_MainFormPosition>();
    DatabaseBackup = CreateByClass_AsPointer<TOptions_DatabaseBackup>();
    Sum = CreateByClass_AsPointer<TOptions_001_Sum>();
    SayMoney = CreateByClass_AsPointer<TOptions_002_SayMoney>();
    PrimarySchoolMath = CreateByClass_AsPointer<TOptions_004_PrimarySchoolMath>();
}

void TOptions::LoadFromIni()
{
    // Without App there is no path, so nothing is read, the fields keep their present values and
    // no error is reported.
    if (!App)
        return;
    TxIniFileObject ini(App->OptionsIniFilePath());
    AccessAll(ini, rwRead);
}

void TOptions::SaveToIni()
{
    if (!App)
        return;
    TxIniFileObject ini(App->OptionsIniFilePath());
    AccessAll(ini, rwWrite);
}
