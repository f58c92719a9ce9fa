/*
 * Builds the options object: the constructor creates six sections and keeps a plain pointer to
 * each, while the list inside CreateByClass_AsPointer holds the owning pointers. The global
 * Options starts as null, so it must be given an object before code reads settings through it.
 */
#include "settings/TOptions.h"

// Placeholder bodies until the ini engine lands.
TOptions *Options = nullptr;

void TOptions_Main::AccessIni(TxIniFileObject &, TReadOrWrite) {}
void TOptions_MainFormPosition::AccessIni(TxIniFileObject &, TReadOrWrite) {}
void TOptions_MainFormPosition::SaveMainFormSize(QWidget *, Qt::WindowStates) {}
void TOptions_MainFormPosition::RestoreMainFormPosition(QWidget *) {}
void TOptions_DatabaseBackup::AccessIni(TxIniFileObject &, TReadOrWrite) {}
void TOptions_001_Sum::AccessIni(TxIniFileObject &, TReadOrWrite) {}
void TOptions_002_SayMoney::AccessIni(TxIniFileObject &, TReadOrWrite) {}
void TOptions_004_PrimarySchoolMath::AccessIni(TxIniFileObject &, TReadOrWrite) {}

TOptions::TOptions()
{
    // The order of these calls is the order in which AccessAll visits the sections. The pointers
    // do not own anything, so they must not be deleted here.
    Main = CreateByClass_AsPointer<TOptions_Main>();
    MainFormPosition = CreateByClass_AsPointer<TOptions_MainFormPosition>();
    DatabaseBackup = CreateByClass_AsPointer<TOptions_DatabaseBackup>();
    Sum = CreateByClass_AsPointer<TOptions_001_Sum>();
    SayMoney = CreateByClass_AsPointer<TOptions_002_SayMoney>();
    PrimarySchoolMath = CreateByClass_AsPointer<TOptions_004_PrimarySchoolMath>();
}

void TOptions::LoadFromIni() {}
void TOptions::SaveToIni() {}
