/*
 * Works out where the program and its data live and derives the options and database paths from
 * that. The constructor settles both folders once, and later path methods only append to them, so
 * an override must be set before a TApp is constructed.
 */
#include "core/config/TApp.h"

#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>

TApp *App = nullptr;

namespace {
QString &exeDirOverride()
{
    static QString dir;
    return dir;
}

// Creates a real file, which the QTemporaryFile removes again on destruction. The folder must end
// in "/", as the probe's name is appended directly.
bool isWritableFolder(const QString &dir)
{
    QTemporaryFile probe(dir + QStringLiteral(".write_probe_XXXXXX"));
    return probe.open();
}
} // namespace

QString TApp::EnsureSlash(const QString &ADir)
{
    return ADir.endsWith(QLatin1Char('/')) ? ADir : ADir + QLatin1Char('/');
}

void TApp::OverrideExeDir(const QString &ADir)
{
    // An empty argument clears the override instead of resolving to the current directory.
    exeDirOverride() = ADir.isEmpty() ? QString() : EnsureSlash(QDir(ADir).absolutePath());
}

QString TApp::ReadComputerName()
{
    return QSysInfo::machineHostName().left(128).trimmed();
}

TApp::TApp()
    : PCName(ReadComputerName())
{
    FExeDirWithSlant
        = !exeDirOverride().isEmpty() ? exeDirOverride() : EnsureSlash(QCoreApplication::applicationDirPath());
    FDataDirWithSlant = FExeDirWithSlant;
    // An overridden folder is not probed and also holds the data. If no data folder can be made,
    // the data path stays the program's folder.
    if (exeDirOverride().isEmpty() && !isWritableFolder(FExeDirWithSlant)) {
        const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!dataDir.isEmpty() && QDir().mkpath(dataDir))
            FDataDirWithSlant = EnsureSlash(dataDir);
    }
}

bool TApp::IsDevMode() const
{
#ifdef MINIAPPS_DEV_MODE
    return true;
#else
    return false;
#endif
}

bool TApp::IsVersionBinFolder() const
{
    QString dir = FExeDirWithSlant;
    // Drops the trailing slash, without which the suffix test could not match.
    dir.chop(1);
    return dir.endsWith(QLatin1String("/Version/Bin"), Qt::CaseInsensitive);
}

QString TApp::OptionsIniFilePath() const
{
    // The id in the name keeps the options of different mini-apps apart in this folder.
    if (IsVersionBinFolder()) {
        const QString id = CurrentAppConfig ? CurrentAppConfig->AppID_00N()
                                            : TMiniAppUtils::MakeAppID00N(TMiniAppUtils::GetAppID_ByComplier());
        return FDataDirWithSlant + QStringLiteral("Options_%1.ini").arg(id);
    }
    return FDataDirWithSlant + QStringLiteral("Options.ini");
}

void TApp::Init_FdbFilePath()
{
    const QString id = CurrentAppConfig ? CurrentAppConfig->AppID_00N()
                                        : TMiniAppUtils::MakeAppID00N(TMiniAppUtils::GetAppID_ByComplier());
    fdbFilePath = FDataDirWithSlant + QStringLiteral("mini%1.fdb").arg(id);
    IsWorkFdb = true;
}
