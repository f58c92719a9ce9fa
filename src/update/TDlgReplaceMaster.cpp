/*
 * Installs an unpacked update by replacing files in the parent of the update folder. The
 * constructor ends in FormCreate, which pairs each update file with its target and starts a timer;
 * after about four seconds on screen the timer handler checks the package, moves the old files
 * aside, copies the new ones and rolls back on failure. The file list built at the start drives
 * all these steps. Once the work has begun, the application ends whatever the outcome, and only a
 * success starts the new program first.
 */
#include "update/TDlgReplaceMaster.h"

#include "app/TApp.h"
#include "util/TxProgramLauncher.h"
#include "util/TProcedure.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString fileNameOf(const QString &APath)
{
    return QFileInfo(APath).fileName();
}

// QFile::copy refuses to overwrite, so an existing target is removed first. A folder that cannot
// be created or a target that cannot be removed shows up as a failed copy, which is why only the
// last result is returned.
bool copyOver(const QString &ASource, const QString &ATarget)
{
    QDir().mkpath(QFileInfo(ATarget).absolutePath());
    if (QFileInfo::exists(ATarget))
        QFile::remove(ATarget);
    return QFile::copy(ASource, ATarget);
}
} // namespace

TDlgReplaceMaster::TDlgReplaceMaster(const QString &AUpdateDir, const QString &AMasterExeName, QWidget *parent)
    : QDialog(parent)
    , FMasterExeName(AMasterExeName)
    , FUpdateDir(TApp::EnsureSlash(QDir(AUpdateDir).absolutePath()))
{
    setObjectName(QStringLiteral("DlgReplaceMaster"));
    setWindowTitle(QStringLiteral("软件升级，请稍候..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("SimSun"), 9));

    lblNow = new QLabel(QStringLiteral("正在升级，请不要关闭软件..."), this);
    lblNow->setObjectName(QStringLiteral("lblNow"));
    QFont bold = lblNow->font();
    bold.setBold(true);
    lblNow->setFont(bold);
    lblNow->setAlignment(Qt::AlignCenter);
    btnCancel = new QPushButton(QStringLiteral("取消升级"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setVisible(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblNow);
    layout->addWidget(btnCancel);
    setFixedSize(360, 100);

    TimerReplace = new QTimer(this);
    TimerReplace->setObjectName(QStringLiteral("TimerReplace"));
    connect(TimerReplace, &QTimer::timeout, this, &TDlgReplaceMaster::TimerReplaceTimer);
    // Comes last because it uses the label and the timer, and centres the window by the size fixed
    // above.
    FormCreate();
}

TDlgReplaceMaster::~TDlgReplaceMaster() = default;

// Accepts a name only if it has no folder part. Both kinds of slash are refused on every platform,
// and ".." is refused anywhere, so even "a..b" fails while "tool.dll" passes.
bool TDlgReplaceMaster::IsPlainFileName(const QString &AName)
{
    return !AName.isEmpty() && !AName.contains(QLatin1Char('/')) && !AName.contains(QLatin1Char('\\'))
        && !AName.contains(QLatin1String("..")) && !AName.contains(QChar(0)) && AName != QLatin1String(".");
}

void TDlgReplaceMaster::FormCreate()
{
    FTimerTickCount = 0;
    QDir parent(FUpdateDir);
    // The program folder is the parent of the update folder: "C:/App/Update/" gives "C:/App/".
    parent.cdUp();
    FMasterDir = TApp::EnsureSlash(parent.absolutePath());

    // The main program is packed as "_Main", whatever its real name. That name has no closing
    // underscore, so the loop below skips it and it has to be added here. Being added without a
    // test, it makes a package lacking it fail the check later.
    FFileList.Add(FMasterDir + FMasterExeName, FUpdateDir + QStringLiteral("_Main"));
    // Only the names directly in the update folder count; "_x_" replaces x.
    const QStringList names =
        QDir(FUpdateDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &name : names) {
        if (name.size() < 3 || !name.startsWith(QLatin1Char('_')) || !name.endsWith(QLatin1Char('_')))
            continue;
        // "_help.chm_" has 10 characters, so the 8 from index 1 give "help.chm". The minimum
        // length of 3 leaves at least one character.
        const QString target = name.mid(1, name.size() - 2);
        if (!IsPlainFileName(target))
            continue;
        FFileList.Add(FMasterDir + target, FUpdateDir + name);
    }

    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        // The factor 0.4 puts the window a little above the middle: in a work area 1040 high, a
        // height of 100 gives 0.4 * 940 = 376 from its top.
        move(work.x() + qRound(0.5 * (work.width() - width())), work.y() + qRound(0.4 * (work.height() - height())));
    }
    TimerReplace->setInterval(100);
    TimerReplace->start();
    lblNow->setText(QStringLiteral("正在升级，请不要关闭软件..."));
}

void TDlgReplaceMaster::closeEvent(QCloseEvent *event)
{
    // Closed while waiting: nothing is replaced.
    TimerReplace->stop();
    QDialog::closeEvent(event);
}

void TDlgReplaceMaster::TimerReplaceTimer()
{
    // Ticks while the dialog is hidden are not counted, so the wait runs only while the user can
    // see it and close it.
    if (!isVisible())
        return;
    // With an interval of 100 the sum reaches 4000 at tick 40, which still returns; tick 41 starts
    // the work.
    FTimerTickCount += TimerReplace->interval();
    if (FTimerTickCount <= 4000)
        return;
    // Must stop before the work: DisplayHint and the message boxes process events, and another
    // tick would enter this method again.
    TimerReplace->stop();

    DisplayHint(QStringLiteral("正在检测升级包是否完整..."), 200);
    bool ok = DoUpdate_01_CheckFiles();
    if (ok) {
        DisplayHint(QStringLiteral("正在替换文件..."), 200);
        ok = DoUpdate_04_ReplaceFiles();
    }
    if (ok) {
        setWindowTitle(QStringLiteral("升级成功！"));
        DisplayHint(QStringLiteral("恭喜，升级成功！"), 200);
        TProcedure::MsgBox(this, QStringLiteral("恭喜，升级成功！按确定后打开新软件。"), MB_INFORMATION);
        TxProgramLauncher::StartDetached(FMasterDir + FMasterExeName, {});
    }
    // Reached after a failure too, in which case no program has been started.
    TxProgramLauncher::EndApplication();
}

void TDlgReplaceMaster::DisplayHint(const QString &AHint, int AWaitTickCount)
{
    lblNow->setText(AHint);
    // The update runs in the GUI thread, so the label is painted at once instead of waiting for
    // the event loop. The qMax below keeps a negative wait from becoming a huge unsigned one.
    lblNow->repaint();
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(qMax(0, AWaitTickCount)));
}

// Runs before any program file is touched, so a missing update file leaves the old program as it
// was. It tests existence only, not content.
bool TDlgReplaceMaster::DoUpdate_01_CheckFiles()
{
    for (int i = 0; i < FFileList.Count(); ++i) {
        const QString path = FFileList.Items(i)->UpdateFilePath;
        if (!QFileInfo::exists(path)) {
            TProcedure::MsgBox(this, QStringLiteral("升级失败！升级包不完整。缺少文件%1").arg(fileNameOf(path)),
                               MB_ERROR);
            return false;
        }
    }
    return true;
}

void TDlgReplaceMaster::ShowInUseError(const QString &AFilePath)
{
    TProcedure::MsgBox(this, QStringLiteral("升级失败！旧文件%1正在使用中，无法升级替换。").arg(fileNameOf(AFilePath)),
                       MB_ERROR, QStringLiteral("升级失败"));
}

bool TDlgReplaceMaster::DoUpdate_04_ReplaceFiles()
{
    // 1. A backup left by an earlier update that cannot be removed stops everything.
    const QString leftover = FFileList.Delete_BakFiles();
    // QFile::rename does not overwrite, so a remaining backup would block the renaming in step 2.
    // Nothing has been moved yet, so no rollback is needed.
    if (!leftover.isEmpty()) {
        ShowInUseError(leftover);
        return false;
    }

    // 2. Move the old files aside.
    bool failed = false;
    // Holds only files that were really moved. A target that did not exist before is absent, so a
    // rollback just deletes its new copy.
    QStringList renamed;
    for (int i = 0; i < FFileList.Count() && !failed; ++i) {
        const QString master = FFileList.Items(i)->MasterFilePath;
        if (!QFileInfo::exists(master))
            continue;
        if (!QFile::rename(master, TUpFileList::BakFilePath(master))) {
            ShowInUseError(master);
            failed = true;
            break;
        }
        renamed.append(master);
    }

    // 3. Copy the new files into place.
    QStringList copied;
    for (int i = 0; i < FFileList.Count() && !failed; ++i) {
        const TUpFile *f = FFileList.Items(i);
        if (!copyOver(f->UpdateFilePath, f->MasterFilePath)) {
            ShowInUseError(f->MasterFilePath);
            failed = true;
            break;
        }
        copied.append(f->MasterFilePath);
    }

    // 4. Roll back.
    if (failed) {
        // New copies go first, because the old files can return only to free names. If A and B
        // were renamed, A was copied and B failed, A's copy is deleted and then both backups are
        // renamed back.
        for (const QString &path : copied)
            QFile::remove(path);
        for (const QString &path : renamed) {
            if (QFileInfo(path).isFile())
                QFile::remove(path);  // whatever a failed copy left there
            QFile::rename(TUpFileList::BakFilePath(path), path);
        }
    }

    // 5. A backup whose rename back failed is the only copy of that old file; it is kept.
    if (!failed)
        FFileList.Delete_BakFiles();
    // Runs after a rollback as well as after a success; only the early return in step 1 skips it.
    FFileList.Delete_UpFiles();
    return !failed;
}
