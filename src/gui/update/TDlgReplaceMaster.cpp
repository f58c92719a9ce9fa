#include "gui/update/TDlgReplaceMaster.h"

#include "core/config/TApp.h"
#include "core/update/TUpReplacement.h"
#include "core/update/TxRunningProgram.h"
#include "core/util/TProcedure.h"
#include "core/util/TxProgramLauncher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The replacement starts after more than this much visible waiting, and only once the old
// program has ended; it is given up when the old program still runs after the longest wait.
const int kFirstWaitMs = 4000;
const int kLongestWaitMs = 60000;

QString fileNameOf(const QString &APath)
{
    return QFileInfo(APath).fileName();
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
    FormCreate();
}

TDlgReplaceMaster::~TDlgReplaceMaster() = default;

bool TDlgReplaceMaster::IsPlainFileName(const QString &AName)
{
    return TUpFileList::IsPlainFileName(AName);
}

void TDlgReplaceMaster::FormCreate()
{
    FTimerTickCount = 0;
    QDir parent(FUpdateDir);
    parent.cdUp();
    FMasterDir = TApp::EnsureSlash(parent.absolutePath());

    FFileList.Add(FMasterDir + FMasterExeName, FUpdateDir + QStringLiteral("_Main"));
    // Only the names directly in the update folder count; "_x_" replaces x.
    const QStringList names
        = QDir(FUpdateDir)
              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &name : names) {
        if (name.size() < 3 || !name.startsWith(QLatin1Char('_')) || !name.endsWith(QLatin1Char('_')))
            continue;
        const QString target = name.mid(1, name.size() - 2);
        if (!IsPlainFileName(target))
            continue;
        FFileList.Add(FMasterDir + target, FUpdateDir + name);
    }

    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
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
    if (!isVisible())
        return;
    FTimerTickCount += TimerReplace->interval();
    if (FTimerTickCount <= kFirstWaitMs)
        return;
    // No file is touched while the old program still runs: it may still be writing its
    // exit backup, and it holds the single-instance lock the restarted program needs.
    if (TxRunningProgram::IsRunning(FMasterDir + FMasterExeName)) {
        if (FTimerTickCount <= kLongestWaitMs) {
            lblNow->setText(QStringLiteral("正在等待原程序退出..."));
            return;
        }
        TimerReplace->stop();
        TProcedure::MsgBox(this, QStringLiteral("升级失败！原程序一分钟内没有退出，无法替换文件，已保留原程序。"),
            MB_ERROR, QStringLiteral("升级失败"));
        TxProgramLauncher::EndApplication();
        return;
    }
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
    TxProgramLauncher::EndApplication();
}

void TDlgReplaceMaster::DisplayHint(const QString &AHint, int AWaitTickCount)
{
    lblNow->setText(AHint);
    lblNow->repaint();
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(qMax(0, AWaitTickCount)));
}

bool TDlgReplaceMaster::DoUpdate_01_CheckFiles()
{
    for (int i = 0; i < FFileList.Count(); ++i) {
        const QString path = FFileList.Items(i)->UpdateFilePath;
        if (!QFileInfo::exists(path)) {
            TProcedure::MsgBox(
                this, QStringLiteral("升级失败！升级包不完整。缺少文件%1").arg(fileNameOf(path)), MB_ERROR);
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
    const QString journal = TUpReplacement::JournalPath(FUpdateDir);
    QString failed;
    // 0. What an earlier replacement left half done is finished or undone first.
    if (TUpReplacement::Recover(journal, &failed) == TUpReplacement::TRecovery::Failed) {
        ShowInUseError(failed);
        return false;
    }

    // 1. A backup left by an earlier update that cannot be removed stops everything.
    const QString leftover = FFileList.Delete_BakFiles();
    if (!leftover.isEmpty()) {
        ShowInUseError(leftover);
        return false;
    }

    // 2.-4. The new files in place of the old ones, or, after any failure, the old ones as
    // they were; a backup that could not be put back stays, with the journal.
    const TUpReplacement::TResult result = TUpReplacement::Run(FFileList, journal, &failed);
    switch (result) {
    case TUpReplacement::TResult::Replaced:
        break;
    case TUpReplacement::TResult::FileFailed:
        ShowInUseError(failed);
        break;
    case TUpReplacement::TResult::JournalFailed:
        TProcedure::MsgBox(this, QStringLiteral("升级失败！无法写入升级记录文件，已保留原程序。"), MB_ERROR,
            QStringLiteral("升级失败"));
        break;
    case TUpReplacement::TResult::Damaged:
        TProcedure::MsgBox(this, QStringLiteral("升级包已损坏，已保留原程序。"), MB_ERROR, QStringLiteral("升级失败"));
        break;
    }

    // 5. The update files are no longer needed.
    FFileList.Delete_UpFiles();
    return result == TUpReplacement::TResult::Replaced;
}
