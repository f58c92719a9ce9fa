/*
 * Carries an update from the version check to the start of the updater. Both checks fetch a text
 * from the server, read its version and, when that is newer and the user has been told, go on to
 * DownloadZip_UnZip_WinExec. That empties the update folder, fetches package and signature, and
 * lets UnZip_WinExec verify, extract and start the updater, after which this program ends. The
 * steps meet in the update folder below the program directory, so it is emptied before a download
 * and again when the hand-over fails.
 */
#include "gui/update/TxFlashUpdateForMaster2019.h"

#include "core/config/TApp.h"
#include "core/config/TVendorSettings.h"
#include "core/update/TDownload.h"
#include "core/update/TMyIniUtils.h"
#include "core/update/TUpdateSignature.h"
#include "core/update/TxIdHttp.h"
#include "core/update/TxUrl.h"
#include "core/update/TxVclZip.h"
#include "core/util/TProcedure.h"
#include "core/util/TxProgramLauncher.h"
#include "gui/update/TDlgDownloadUpdateZipFile.h"
#include "gui/views/TMainFormInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
const int kCheckTimeOut = 5000;

QString programDir()
{
    // A temporary TApp supplies the path while the global App is still null.
    return App ? App->ExeDirWithSlant() : TApp().ExeDirWithSlant();
}

// Clears read-only bits and deletes what it can; what cannot be deleted stays for a later try.
void deleteTreeBestEffort(const QString &ADir)
{
    QDirIterator it(
        ADir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList dirs;
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir() && !info.isSymLink()) {
            // Removing an entry needs write and search rights on the folder that holds it, so the
            // owner gets both.
            QFile::setPermissions(
                path, info.permissions() | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
            // Prepending puts subfolders before their parents: "a" and then "a/b" are removed as
            // "a/b", "a". The order matters because rmdir takes only empty folders.
            dirs.prepend(path);
            continue;
        }
        // Setting permissions through a link would change its target, so a link is just removed; a
        // link to a folder lands here too and is not treated as a folder.
        if (!info.isSymLink())
            QFile::setPermissions(path, info.permissions() | QFileDevice::WriteOwner);
        QFile::remove(path);
    }
    for (const QString &dir : dirs)
        QDir().rmdir(dir);
    QDir().rmdir(ADir);
}
} // namespace

QWidget *TxFlashUpdateForMaster2019::MainWindow()
{
    return MainFormInstance ? MainFormInstance->Form : nullptr;
}

QString TxFlashUpdateForMaster2019::UpdateDir()
{
    // Appended without a separator: programDir must end with one.
    return programDir() + QStringLiteral("_TempUpdate/");
}

QString TxFlashUpdateForMaster2019::UpdaterFilePath()
{
    return UpdateDir() + QStringLiteral("_Main");
}

QString TxFlashUpdateForMaster2019::MasterExeName()
{
    // Only the bare name is passed on, because the updater's side refuses a name with a folder in
    // it.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

bool TxFlashUpdateForMaster2019::AskForNewVersion(const QString &AVersion, int AFlag)
{
    const QString caption = QStringLiteral("发现新版本 V%1").arg(AVersion);
    const QString text
        = QStringLiteral("新版本软件 V%1 已经发布，请立即升级到最新版本！#13#10升级会保留原有数据！").arg(AVersion);
    return TProcedure::MsgBox(MainWindow(), text, AFlag, caption) == ID_YES;
}

// A failed request, an empty text, an unreadable version or one that is not newer all end in false
// without a message.
bool TxFlashUpdateForMaster2019::Update_Auto(const TUpdateParamRecord &R)
{
    QString text;
    if (!TxIdHttp::HttpGet_GetResponseText(R.RemoteTxtUrl, text, kCheckTimeOut) || text.isEmpty())
        return false;
    QString version;
    double serverVersion = 0;
    // An equal version counts as up to date: 1.20 against 1.20 stops here, 1.20 against 1.21 goes
    // on.
    if (!TMyIniUtils::GetServerVersion(text, version, serverVersion) || R.CurrentVersion >= serverVersion)
        return false;

    // The action is looked up for the running version and compared without regard to case;
    // anything but "ask" or "force" ends the check silently.
    const QString action = TMyIniUtils::GetActionName(text, R.CurrentVersion);
    if (action.compare(QLatin1String("ask"), Qt::CaseInsensitive) == 0) {
        if (!AskForNewVersion(version, MB_QUESTION_YESNO))
            return false;
    } else if (action.compare(QLatin1String("force"), Qt::CaseInsensitive) == 0) {
        // The answer is ignored here: once the notice is closed, the update goes on.
        AskForNewVersion(version, MB_INFORMATION);
    } else {
        return false;
    }
    return DownloadZip_UnZip_WinExec(R);
}

bool TxFlashUpdateForMaster2019::Update_Manual(const TUpdateParamRecord &R)
{
    const QString failCaption = QStringLiteral("升级失败");
    QString text;
    // On failure, whatever the request left in text is appended to the message.
    if (!TxIdHttp::HttpGet_GetResponseText(R.RemoteTxtUrl, text, kCheckTimeOut)) {
        TProcedure::MsgBox(
            MainWindow(), QStringLiteral("无法检测新版本，请重试！#13#10#13#10") + text, MB_ERROR, failCaption);
        return false;
    }
    if (text.isEmpty()) {
        TProcedure::MsgBox(MainWindow(), QStringLiteral("检测失败，升级信息为空"), MB_ERROR, failCaption);
        return false;
    }
    QString version;
    double serverVersion = 0;
    if (!TMyIniUtils::GetServerVersion(text, version, serverVersion)) {
        TProcedure::MsgBox(
            MainWindow(), QStringLiteral("配置文件校验失败，服务器的Version1和Version2不一致"), MB_ERROR, failCaption);
        return false;
    }
    if (R.CurrentVersion >= serverVersion) {
        // The version is shown with two decimals, so 1.5 reads V1.50.
        TProcedure::MsgBox(MainWindow(),
            QStringLiteral("您使用的软件版本为V%1，已经是最新版本，不需要升级！#13#10#13#10"
                           "如果您对软件有任何意见或者建议，可以直接联系我们。")
                .arg(R.CurrentVersion, 0, 'f', 2),
            MB_INFORMATION, QStringLiteral("升级"));
        return false;
    }
    if (!AskForNewVersion(version, MB_QUESTION_YESNO))
        return false;
    return DownloadZip_UnZip_WinExec(R);
}

bool TxFlashUpdateForMaster2019::DownloadZip_UnZip_WinExec(const TUpdateParamRecord &R)
{
    const QString zipPath = UpdateDir() + QStringLiteral("update.zip");
    const QString signaturePath = zipPath + QStringLiteral(".sig");
    bool result = false;
    // Files left from an earlier, unfinished update must not travel with this package.
    DeleteUpdateDir();
    if (DownloadZipFile(R.RemoteZipUrl, zipPath)) {
        // The signature lies beside the package; a missing one fails the check that follows.
        TDownload signature;
        signature.Download(TxUrl::AddRand(R.RemoteZipUrl + QStringLiteral(".sig")), signaturePath, nullptr);
        result = UnZip_WinExec(zipPath, R.ZipPassword);
    }
    // UnZip_WinExec has already removed both files if it ran; this covers a download that did not
    // complete. Removing an absent file merely returns false.
    QFile::remove(zipPath);
    QFile::remove(signaturePath);
    return result;
}

bool TxFlashUpdateForMaster2019::DownloadZipFile(const QString &ARemoteUrl, const QString &ALocalPath)
{
    TDlgDownloadUpdateZipFile dialog(MainWindow());
    dialog.Init(ARemoteUrl, ALocalPath);
    return dialog.exec() == QDialog::Accepted;
}

bool TxFlashUpdateForMaster2019::UnZip_WinExec(const QString &AZipFilePath, const QString &AZipPassword)
{
    const QString signaturePath = AZipFilePath + QStringLiteral(".sig");
    const QString publicKey
        = VendorSettings ? VendorSettings->UpdatePublicKeyHex : TVendorSettings().UpdatePublicKeyHex;
    // The order counts: extraction starts only after the signature check has succeeded, so a
    // refused package puts none of its contents into the folder.
    bool ok = TUpdateSignature::VerifyFile(AZipFilePath, signaturePath, publicKey)
        && TxVclZip::UnZipAllFilesToDir(AZipFilePath, UpdateDir(), AZipPassword);
    const QString updater = UpdaterFilePath();
    // A package that extracts well but brings no updater file is treated like a broken one.
    if (ok)
        ok = QFileInfo(updater).isFile();
    // Removed on success and failure alike, and before the updater starts to check the files in
    // this folder.
    QFile::remove(AZipFilePath);
    QFile::remove(signaturePath);
    if (!ok) {
        TProcedure::MsgBox(
            MainWindow(), QStringLiteral("升级包下载不完整，请稍后再试！"), MB_WARNING, QStringLiteral("升级失败"));
        DeleteUpdateDir();
        return false;
    }

    // The extracted file may lack the execute bits it needs to be started; the bits it already has
    // are kept.
    QFile::setPermissions(updater,
        QFile::permissions(updater) | QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The updater waits four seconds before it touches a file, so it is started before the
    // window closes; a failed start leaves the program running.
    if (!WinExec_TempUpdateMain()) {
        TProcedure::MsgBox(MainWindow(), QStringLiteral("升级程序无法启动，软件没有升级，请稍后再试！"), MB_ERROR,
            QStringLiteral("升级失败"));
        DeleteUpdateDir();
        return false;
    }
    // The updater is running by now and waits, a minute at the most, for this program to be gone,
    // so the program has to end here.
    if (QWidget *window = MainWindow())
        window->close();
    TxProgramLauncher::EndApplication();
    return true;
}

bool TxFlashUpdateForMaster2019::WinExec_TempUpdateMain()
{
    // For a program file "demo" the updater receives the single argument "MasterExeName=demo".
    return TxProgramLauncher::StartDetached(UpdaterFilePath(), { QStringLiteral("MasterExeName=") + MasterExeName() });
}

bool TxFlashUpdateForMaster2019::DeleteUpdateDir()
{
    const QString dir = UpdateDir();
    if (QFileInfo::exists(dir))
        deleteTreeBestEffort(dir);
    // Success is judged by the folder's absence, not by the single deletions, so a folder that
    // never existed also gives true.
    return !QFileInfo::exists(dir);
}

bool TxFlashUpdateForMaster2019::DeleteUpdateDir_WithTimer(QTimer *ATimer)
{
    if (!ATimer)
        return true;
    ATimer->setInterval(500);
    // An unset property reads as 0, so the first tick stores 1. The eleventh stores 11, which
    // stops the timer, yet that tick still makes its own attempt below.
    const int tag = ATimer->property("Tag").toInt() + 1;
    ATimer->setProperty("Tag", tag);
    if (tag > 10)
        ATimer->stop();
    if (DeleteUpdateDir())
        ATimer->stop();
    return true;
}
