// Preloaded (LD_PRELOAD) into the real express helper by test_express_program, this library
// plays the user: once the module shows today's shipments it presses "顺丰微信填单", fills in
// the dialog and presses OK, then logs to MINIAPPS_EXPRESS_PROBE_LOG the rows of the grid,
// the selected tree item and the clipboard. The last line is "done".
#include "apps/express/TDlgWxExpressTrack.h"
#include "apps/express/TFrameWxExpressTrackGrid.h"
#include "apps/express/TWxExpressMainForm.h"
#include "gui/app/TMainForm.h"
#include "gui/grid/TDBGrid.h"
#include "gui/views/TFrameGeneralMenuTree.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstdlib>

namespace {
// Opens and closes the file for each entry, so a line can be read from outside as soon as it is
// logged. Line breaks become bars to keep one entry on one line: a clipboard text of three lines
// has two bars. If the file cannot be opened, the entry is dropped.
void logLine(const QString &ALine)
{
    QFile log(qEnvironmentVariable("MINIAPPS_EXPRESS_PROBE_LOG"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write((QString(ALine).replace(QLatin1Char('\n'), QLatin1Char('|')) + QLatin1Char('\n')).toUtf8());
}

// Must be called before the click that opens the dialog. The timer goes on firing in the modal
// dialog's own event loop, while the code that clicked is still waiting.
void fillInWhenOpen()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        auto *dlg = qobject_cast<TDlgWxExpressTrack *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        // Stopped before the dialog is filled in, so that a later tick cannot do it twice.
        // deleteLater is used because this slot belongs to the timer itself.
        timer->stop();
        timer->deleteLater();
        logLine(QStringLiteral("dialog ") + dlg->windowTitle());
        dlg->cboWaybillNo->setEditText(QStringLiteral("SF1234567890123"));
        dlg->MemoReceiverAddress->setPlainText(u"张三\n北京市海淀区1号\n13800000000"_qs);
        QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    });
    timer->start(50);
}

// Needs the module fully shown, as the selected tree item is used without a check; watchMainForm
// waits for that.
void play(TWxExpressMainForm *AForm)
{
    logLine(QStringLiteral("tree ") + AForm->frmTree->GetSelectedMenuItem()->text());
    QAbstractItemModel *model = AForm->frmGrid->Grid1->model();
    logLine(QStringLiteral("rows %1").arg(model->rowCount()));
    fillInWhenOpen();
    QTest::mouseClick(AForm->frmGrid->btnAddSF, Qt::LeftButton);
    // Logged again after the click has returned, so the two row counts can be compared.
    logLine(QStringLiteral("rows %1").arg(model->rowCount()));
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!AForm->frmGrid->Grid1->isColumnHidden(c))
                cells << model->index(r, c).data().toString();
        logLine(QStringLiteral("row ") + cells.join(QLatin1Char(';')));
    }
    logLine(QStringLiteral("clipboard ") + QApplication::clipboard()->text());
}

// Runs when the application object is created, before any main window exists, so it looks for one
// every 50 ms.
void watchMainForm()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *main = qobject_cast<TMainForm *>(w);
            if (!main || !main->isVisible() || !main->IsStartupSuccess)
                continue;
            auto *form = main->findChild<TWxExpressMainForm *>();
            // Not ready yet: the next tick tries again. The form is tested first, since the grid
            // and its data set are reached through it.
            if (!form || !form->isVisible() || form->IsFirstActive || !form->frmGrid->DataSet()->Active())
                return;
            // play() runs the dialog's event loop, in which this timer would fire again and start
            // a second round.
            timer->stop();
            timer->deleteLater();
            play(form);
            logLine(QStringLiteral("done"));
            return;
        }
    });
    timer->start(50);
}

// Runs as the library is loaded. Clearing the variable keeps programs started by the helper from
// loading the library too.
[[gnu::constructor]] void installProbe()
{
    ::unsetenv("LD_PRELOAD");
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchMainForm)
