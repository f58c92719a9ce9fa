/*
 * Downloads a file to a given path behind a progress bar and ends the dialog with accept or
 * reject. Init must set the address and the path before the dialog is shown; a timer then waits
 * for visibility and runs the whole download inside its own tick. The progress callback processes
 * events, so the close box works meanwhile: reject then only aborts the transfer, and the tick
 * closes the dialog after the download call has returned. FDownloading and FCancelled carry that
 * state between the two.
 */
#include "gui/update/TDlgDownloadUpdateZipFile.h"

#include "core/update/TxUrl.h"
#include "core/util/TProcedure.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>

namespace {
// Runs a nested event loop for the given time; painting and timers go on, while mouse and key
// input is held back until it ends.
void waitKeepingPaint(int AMilliSeconds)
{
    QEventLoop loop;
    QTimer::singleShot(AMilliSeconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

TDlgDownloadUpdateZipFile::TDlgDownloadUpdateZipFile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgDownloadUpdateZipFile"));
    setWindowTitle(QStringLiteral("下载升级包"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("SimSun"), 9));

    auto *label = new QLabel(QStringLiteral("正在下载更新，请稍侯..."), this);
    label->setObjectName(QStringLiteral("lblHint"));
    lblPercent = new QLabel(QStringLiteral("0%"), this);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPercent->setVisible(false);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Both buttons stay hidden; Timer1Timer clicks them from code to end the dialog, which works
    // as long as they are enabled.
    btnOK->setVisible(false);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setVisible(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(label, 1);
    top->addWidget(lblPercent);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ProgressBar1);
    layout->addWidget(btnOK);
    layout->addWidget(btnCancel);
    resize(420, 110);

    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        // Centred across and two fifths of the free height down: on a work area of 1920 x 1040 at
        // 0, 0 a dialog of 420 x 110 goes to 750, 372.
        move(work.x() + (work.width() - width()) / 2, work.y() + qRound((work.height() - height()) * 2.0 / 5.0));
    }

    Download1.SetOnDownloading([this](QObject *AData, quint32 p, quint32 max, quint32 code, const QString &text) {
        Download1Downloading(AData, p, max, code, text);
    });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The first tick comes from the event loop, so the download begins after the dialog is up and
    // not inside the constructor.
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TDlgDownloadUpdateZipFile::Timer1Timer);
    Timer1->start();
}

// False for an empty address or path, and also when the old file cannot be removed, for instance
// because it is in use.
bool TDlgDownloadUpdateZipFile::Init(const QString &ARemoteZipUrl, const QString &ALocalZipPath)
{
    FRemoteURL = ARemoteZipUrl.trimmed();
    FLocalFilePath = ALocalZipPath.trimmed();
    if (FRemoteURL.isEmpty() || FLocalFilePath.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(FLocalFilePath).absolutePath());
    if (QFileInfo::exists(FLocalFilePath))
        QFile::remove(FLocalFilePath);
    return !QFileInfo::exists(FLocalFilePath);
}

void TDlgDownloadUpdateZipFile::reject()
{
    // The close box during the download ends the download first.
    if (FDownloading) {
        // Set before the abort, so that the failure which follows is taken as the user's wish and
        // brings no error box.
        FCancelled = true;
        Download1.Abort();
        return;
    }
    QDialog::reject();
}

void TDlgDownloadUpdateZipFile::Timer1Timer()
{
    if (!isVisible())
        return;
    // The download processes events; a timer left running could start a second download inside the
    // first.
    Timer1->stop();

    // Stays false when Init was not given both values, so that case ends like a failed download.
    bool ok = false;
    if (!FRemoteURL.isEmpty() && !FLocalFilePath.isEmpty()) {
        FDownloading = true;
        ok = Download1.Download(TxUrl::AddRand(FRemoteURL), FLocalFilePath, nullptr);
        // Must be cleared before btnCancel is clicked below; otherwise reject would take the abort
        // branch again and the dialog would stay open.
        FDownloading = false;
    }
    // A cancel counts even if the transfer still managed to finish.
    if (ok && !FCancelled) {
        ProgressBar1->setValue(ProgressBar1->maximum());
        ProgressBar1->repaint();
        lblPercent->repaint();
        QCoreApplication::processEvents();
        repaint();
        // Leaves the full bar in view for half a second before the dialog closes.
        waitKeepingPaint(500);
        btnOK->click();
        return;
    }
    // A partial file must not stay behind, where it could be taken for a complete package.
    if (QFileInfo::exists(FLocalFilePath))
        QFile::remove(FLocalFilePath);
    if (!FCancelled)
        TProcedure::MsgBox(
            this, QStringLiteral("下载失败，请检查网络是否连接！或者服务器繁忙，请稍后再试！"), MB_ERROR);
    btnCancel->click();
}

void TDlgDownloadUpdateZipFile::Download1Downloading(
    QObject *AData, quint32 ulProgress, quint32 ulProgressMax, quint32 ulStatusCode, const QString &szStatusText)
{
    // The bar counts in a range an int holds; large packages are scaled down.
    const int scale = ulProgressMax > quint32(INT_MAX) ? 1024 : 1;
    // A total of 3,000,000,000 is above INT_MAX, so it is divided by 1024 and the maximum becomes
    // 2,929,687. A total of 0 makes the range 0 to 0, which Qt draws as a busy bar.
    ProgressBar1->setMaximum(int(ulProgressMax / quint32(scale)));
    // Progress beyond a known total is cut to it, as the bar ignores values outside its range;
    // progress is divided by the same scale as the total.
    ProgressBar1->setValue(int(qMin(ulProgress, ulProgressMax > 0 ? ulProgressMax : ulProgress) / quint32(scale)));
    // Lets the bar repaint and a click on the close box reach reject while the download call is
    // still running.
    QCoreApplication::processEvents();
    if (ulProgressMax > 0) {
        // Widened before multiplying: 50,000,000 * 100 no longer fits in 32 bits. The division
        // rounds down, so 999 of 1000 shows 99%, and an unknown total of 0 never gets here.
        lblPercent->setText(QStringLiteral("%1%").arg(quint64(ulProgress) * 100 / ulProgressMax));
        lblPercent->setVisible(true);
    }
}
