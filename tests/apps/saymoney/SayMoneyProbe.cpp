// Preloaded (LD_PRELOAD) into the real converter by test_saymoney_program, this library plays
// the user in front of the offscreen window. Once the converter's tab is up it logs to
// MINIAPPS_SAYMONEY_PROBE_LOG what MINIAPPS_SAYMONEY_PROBE_WAY asks for:
//   "type":   the tab captions, whether both tabs show one window, then types an amount,
//             clicks the check box and "复制", logging what is shown and the clipboard;
//   "report": the amount, the check box and the capitals shown at the start.
// The last line is "done".
#include "apps/saymoney/TFormSayMoney.h"
#include "gui/app/TFrameTabs.h"
#include "gui/app/TMainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstdlib>

namespace {
void logLine(const QString &ALine)
{
    QFile log(qEnvironmentVariable("MINIAPPS_SAYMONEY_PROBE_LOG"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write((QString(ALine).replace(QLatin1Char('\n'), QLatin1Char('|')) + QLatin1Char('\n')).toUtf8());
}

QString memoLine(TFormSayMoney *AForm, int AIndex)
{
    return AForm->Memo1->toPlainText().split(QLatin1Char('\n')).value(AIndex);
}

void typeAmount(TMainForm *AMain, TFormSayMoney *AForm)
{
    TTabBar *tabs = AMain->frmTabs->TabControl();
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    logLine(QStringLiteral("tabs ") + captions.join(QLatin1Char(',')));
    AMain->frmTabs->SetAcitveTabModuleID(2);
    const bool same = AMain->findChildren<TFormSayMoney *>().size() == 1 && AForm->isVisible();
    logLine(QStringLiteral("same %1").arg(same ? 1 : 0));

    QTest::mouseClick(AForm->EditAmountNumber, Qt::LeftButton);
    QTest::keyClicks(AForm->EditAmountNumber, QStringLiteral("1234567.5"));
    logLine(QStringLiteral("chs ") + AForm->EditChs->text());
    logLine(QStringLiteral("cents ") + memoLine(AForm, 3));
    QTest::mouseClick(AForm->cbxGroupByComma, Qt::LeftButton);
    logLine(QStringLiteral("unticked ") + memoLine(AForm, 3));
    QTest::mouseClick(AForm->btnCopy, Qt::LeftButton);
    logLine(QStringLiteral("clipboard ") + QApplication::clipboard()->text());
}

void report(TFormSayMoney *AForm)
{
    logLine(QStringLiteral("edit ") + AForm->EditAmountNumber->text());
    logLine(QStringLiteral("comma %1").arg(AForm->cbxGroupByComma->isChecked() ? 1 : 0));
    logLine(QStringLiteral("chs ") + AForm->EditChs->text());
}

void watchMainForm()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *main = qobject_cast<TMainForm *>(w);
            if (!main || !main->isVisible() || !main->IsStartupSuccess)
                continue;
            auto *form = main->findChild<TFormSayMoney *>();
            if (!form || !form->isVisible() || form->IsFirstActive)
                return;
            timer->stop();
            timer->deleteLater();
            const QString way = qEnvironmentVariable("MINIAPPS_SAYMONEY_PROBE_WAY");
            if (way == QLatin1String("type"))
                typeAmount(main, form);
            else
                report(form);
            logLine(QStringLiteral("done"));
            return;
        }
    });
    timer->start(50);
}

[[gnu::constructor]] void installProbe()
{
    ::unsetenv("LD_PRELOAD");
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchMainForm)
