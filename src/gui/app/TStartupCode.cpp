#include "gui/app/TStartupCode.h"

#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppUtils.h"
#include "core/config/TVendorSettings.h"
#include "core/db/TDbConnection.h"
#include "core/util/TChineseLocale.h"
#include "core/util/TCommonUtils.h"
#include "core/util/TProcedure.h"
#include "core/util/TxWin.h"
#include "gui/app/TMainForm.h"
#include "gui/app/TSignalCloser.h"
#include "gui/app/TTabModuleList.h"
#include "gui/app/TWebEngineStart.h"
#include "gui/update/TxFlashUpdateForMain.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLockFile>

#include <unistd.h>

namespace {
TStartupCode::ReplacementRunner &replacementRunner()
{
    static TStartupCode::ReplacementRunner runner = &TxFlashUpdateForMain::Show_DlgReplaceMaste;
    return runner;
}

QStringList g_clientLibrariesOverride;

TMutexHandle g_singleInstanceMutex = nullptr;
TMainForm *g_mainForm = nullptr;
} // namespace

bool TStartupCode::IsUpdateReplacementPath(const QString &AExeFilePath)
{
    return AExeFilePath.endsWith(QLatin1String("/_TempUpdate/_Main"), Qt::CaseInsensitive);
}

QString TStartupCode::MasterExeNameFromArgs(const QStringList &AArguments)
{
    if (AArguments.size() < 2)
        return QString();
    const QString param = AArguments.at(1);
    const QString key = QStringLiteral("MasterExeName=");
    const qsizetype at = param.indexOf(key, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : param.mid(at + key.size());
}

void TStartupCode::SetReplacementRunner(ReplacementRunner ARunner)
{
    replacementRunner() = std::move(ARunner);
}

QString TStartupCode::SingleInstanceMutexName()
{
    QString dir = App ? App->ExeDirWithSlant() : TApp().ExeDirWithSlant();
    dir.chop(1);
    const QString code = TCommonUtils::MakeMutexCode(dir);
    return QStringLiteral("MiniApps_%1_%2").arg(code, CurrentAppConfig ? CurrentAppConfig->AppID_AppName() : QString());
}

QString TStartupCode::SingleInstanceLockName()
{
    // The folder code is a sum over the characters: folders whose names hold the same
    // letters in another order ("红包12" and "红包21") get one code and would shut each
    // other out. A digest of the folder, read the way the code reads it, keeps them apart.
    QString dir = App ? App->ExeDirWithSlant() : TApp().ExeDirWithSlant();
    dir.chop(1);
    const QByteArray digest
        = QCryptographicHash::hash(TCommonUtils::MutexCodeText(dir).toUtf8(), QCryptographicHash::Sha256)
              .toHex()
              .left(16);
    return SingleInstanceMutexName() + QLatin1Char('_') + QString::fromLatin1(digest);
}

QStringList TStartupCode::ClientLibraries()
{
    if (!g_clientLibrariesOverride.isEmpty())
        return g_clientLibrariesOverride;
    // The client library, and the engine provider it loads for local database files.
    return { QStringLiteral("libfbclient.so.2"), QStringLiteral(MINIAPPS_FIREBIRD_ENGINE_PATH) };
}

void TStartupCode::SetClientLibrariesForTesting(const QStringList &ALibraries)
{
    g_clientLibrariesOverride = ALibraries;
}

bool TStartupCode::IsDllMissing()
{
    const QStringList libraries = ClientLibraries();
    for (const QString &lib : libraries) {
        if (QFileInfo(lib).isAbsolute()) {
            if (!QFileInfo(lib).isFile())
                return true;
            continue;
        }
        QLibrary loader(lib);
        if (!loader.load())
            return true;
    }
    return false;
}

QString TStartupCode::DllMissingText()
{
    const TVendorSettings vendor;
    return QStringLiteral("蓝橙软件文件夹中缺少dll组件，蓝橙软件无法工作！#13#10#13#10"
                          "1、复制移动蓝橙软件必须是整个文件夹，不能只复制一个蓝橙软件图标#13#10#13#10"
                          "2、重新下载安装蓝橙软件，蓝橙官网 ")
        + vendor.CompanyWebsite;
}

TMainForm *TStartupCode::MainForm()
{
    return g_mainForm;
}

bool TStartupCode::TakeSingleInstanceLock(const QString &AName)
{
    if (TxWin::ExistsMutex(AName))
        return false;
    // Another copy started at the same moment can take the lock between the look and the
    // take; losing that race means it runs, not this one.
    bool heldByOther = false;
    g_singleInstanceMutex = TxWin::CreateMutex(AName, &heldByOther);
    return g_singleInstanceMutex || !heldByOther;
}

void TStartupCode::ReleaseSingleInstanceMutex()
{
    if (g_singleInstanceMutex) {
        TxWin::DestroyMutex(g_singleInstanceMutex);
        g_singleInstanceMutex = nullptr;
    }
}

bool TStartupCode::Sub_Run()
{
    // 1. The replacement copy of an update does only that.
    if (IsUpdateReplacementPath(QCoreApplication::applicationFilePath())) {
        const QString master = MasterExeNameFromArgs(QCoreApplication::arguments());
        if (!master.isEmpty() && replacementRunner())
            return replacementRunner()(master);
        return false;
    }
    // What an update cut off while replacing the files left is finished or undone first.
    if (!TxFlashUpdateForMain::FinishInterruptedUpdate())
        return false;

    // 2., 3. The configuration of the compiled number.
    if (!MiniAppConfigList)
        MiniAppConfigList = new TMiniAppConfigList;
    MiniAppConfigList->LoadFromRes();
    CurrentAppConfig = MiniAppConfigList->Find_ByAppID(TMiniAppUtils::GetAppID_ByComplier());
    if (!CurrentAppConfig)
        return false; // a build without its own section has nothing to run

    // 4. One instance per folder, silently.
    if (CurrentAppConfig->IsSingleMode) {
        if (!TakeSingleInstanceLock(SingleInstanceLockName()))
            return false;
    }

    // 5. The database client libraries.
    if (IsDllMissing()) {
        TProcedure::MsgBox(nullptr, DllMissingText(), MB_ERROR);
        TxWin::Shell_OpenUrl_WithDefaultBrowser(TVendorSettings().CompanyWebsite);
        return false;
    }

    // 6. The main window; a creation that stopped early leaves nothing to show.
    auto *form = new TMainForm;
    if (!form->IsStartupSuccess) {
        delete form;
        return false;
    }
    g_mainForm = form;
    form->show();
    return true;
}

int TStartupCode::RunProgram(int argc, char *argv[], int ACompiledAppID)
{
    TDbConnection::UseUtf8FileNames();
    TMiniAppUtils::SetCompiledAppID(ACompiledAppID);
    TWebEngineStart::PrepareBeforeApplication();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("LanCheng"));
    QApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    TChineseLocale::Install();

    TSignalCloser signalCloser;
    int rc = 0;
    if (Sub_Run()) {
        signalCloser.InstallHandlers();
        rc = app.exec();
    }
    if (g_mainForm) {
        delete g_mainForm;
        g_mainForm = nullptr;
    }
    TTabModuleList::FreeGlobal();
    ReleaseSingleInstanceMutex();
    return rc;
}
