// Preloaded (LD_PRELOAD) into the real program by test_program_launch, this library plays the
// user in front of the offscreen window: once the main window is up with its book, it takes the
// one way of starting another program or opening an address that MINIAPPS_LAUNCH_PROBE_WAY
// names, the way a user would (a click, a menu item, a dialog). It logs to
// MINIAPPS_LAUNCH_PROBE_LOG every message box (closed with OK, a question answered Yes),
// "ready <1 when the book is open>" and "taken <way>" when the way is done.
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbStatement.h"
#include "core/util/TProcedure.h"
#include "giftbook/TFormRedPacketInOut.h"
#include "giftbook/TFrameRedPacketInOutGrid.h"
#include "gui/app/TFrameStatusBar.h"
#include "gui/app/TLinkLabel.h"
#include "gui/app/TMainForm.h"
#include "gui/grid/TxSaveDialog.h"
#include "gui/menu/TDlgAbout.h"
#include "gui/menu/TKorLinkLabel.h"
#include "gui/menu/TMainMenuBar.h"
#include "gui/menu/TTopWebView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <cstdlib>
#include <functional>

namespace {
void logLine(const QString &ALine)
{
    QFile log(qEnvironmentVariable("MINIAPPS_LAUNCH_PROBE_LOG"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write((QString(ALine).replace(QLatin1Char('\n'), QLatin1Char('|')) + QLatin1Char('\n')).toUtf8());
}

TMainForm *mainForm()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TMainForm *>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// Runs AStep every 50 ms until it reports it is done.
void repeatUntil(std::function<bool()> AStep)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, AStep] {
        if (AStep()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(50);
}

// One record in the book, so that the records grid has something to export.
bool addRecord(TFrameRedPacketInOutGrid *AGrid)
{
    try {
        TDbStatement::ExecSql(AnyDB->Connection(),
            QStringLiteral("insert into t_006_RedPacket_Friend (FriendID, GroupID, "
                           "FriendName) values (1, 1, 'Zhang')"));
        TDbStatement::ExecSql(AnyDB->Connection(),
            QStringLiteral("insert into t_006_RedPacket_InOut (InOutID, FriendID, IsIn, Reason, Money, "
                           "BusinessDateTime, Remark) values (1, 1, 1, 'wedding', 200, "
                           "current_timestamp, '')"));
    } catch (const std::exception &e) {
        logLine(QStringLiteral("failed insert %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    return AGrid->LoadRecords_All();
}

void takeWay(TMainForm *AForm, const QString &AWay)
{
    auto *bar = qobject_cast<TMainMenuBar *>(AForm->menuBar());
    const auto taken = [AWay] { logLine(QStringLiteral("taken ") + AWay); };
    if (AWay == QLatin1String("statusbar")) {
        QTest::mouseClick(AForm->frmStatusBar->findChild<TLinkLabel *>(), Qt::LeftButton);
        taken();
    } else if (AWay == QLatin1String("banner")) {
        // A page of another site: the banner hands it to the browser. The banner's browser is
        // made once the banner page answered.
        repeatUntil([AForm, taken] {
            auto *view = AForm->findChild<TTopWebView *>();
            if (!view)
                return false;
            view->load(QUrl(QStringLiteral("https://elsewhere.example/news")));
            taken();
            return true;
        });
    } else if (AWay == QLatin1String("about")) {
        repeatUntil([taken] {
            auto *dlg = qobject_cast<TDlgAbout *>(QApplication::activeModalWidget());
            if (!dlg)
                return false;
            QTest::mouseClick(dlg->findChild<TKorLinkLabel *>(QStringLiteral("lblWebsite")), Qt::LeftButton);
            dlg->reject();
            taken();
            return true;
        });
        bar->menuAbout->trigger();
    } else if (AWay == QLatin1String("help")) {
        // The help text, then the program's folder in the file manager.
        bar->menuDataHelp001->trigger();
        taken();
    } else if (AWay == QLatin1String("tool")) {
        bar->menuWindowsCalc->trigger();
        taken();
    } else if (AWay == QLatin1String("backupfolder")) {
        emit bar->menuDatabaseFolder->aboutToShow();
        for (QAction *item : bar->menuDatabaseFolder->actions()) {
            if (item->isVisible() && item->text().startsWith(QStringLiteral("打开备份文件夹"))) {
                item->trigger();
                taken();
                return;
            }
        }
        logLine(QStringLiteral("failed no backup folder item"));
    } else if (AWay == QLatin1String("shortcut")) {
        bar->menuCreateDesktopShortcut->trigger();
        taken();
    } else if (AWay == QLatin1String("export")) {
        auto *records = AForm->findChild<TFormRedPacketInOut *>();
        if (!addRecord(records->frmInOut))
            return;
        const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("records.csv"));
        TxSaveDialog::SetHandler([file](const TSaveDialogRequest &) {
            TSaveDialogResult answer;
            answer.Accepted = true;
            answer.FileName = file;
            answer.FilterIndex = 3;
            return answer;
        });
        records->frmInOut->findChild<QAction *>(QStringLiteral("popBaseExportToXls"))->trigger();
        taken();
    } else if (!AWay.isEmpty()) {
        logLine(QStringLiteral("failed unknown way ") + AWay);
    }
}

void watchMainForm()
{
    repeatUntil([] {
        TMainForm *form = mainForm();
        if (!form || !form->IsStartupSuccess || !form->findChild<TFormRedPacketInOut *>())
            return false;
        logLine(QStringLiteral("ready %1").arg(AnyDB && AnyDB->IsConnected() ? 1 : 0));
        takeWay(form, qEnvironmentVariable("MINIAPPS_LAUNCH_PROBE_WAY"));
        return true;
    });
}

[[gnu::constructor]] void installProbe()
{
    // The programs started from here are the test's stand-ins; they are not to load this library.
    ::unsetenv("LD_PRELOAD");
    TProcedure::SetMsgBoxHandler([](QWidget *, const QString &AText, int AFlag, const QString &ACaption) {
        logLine(QStringLiteral("box %1 [%2] %3").arg(AFlag).arg(ACaption, AText));
        return (AFlag & 0x0F) == 4 ? int(ID_YES) : int(ID_OK);
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchMainForm)
