// Preloaded (LD_PRELOAD) into the real sum calculator by test_sum_program: it plays the user
// in front of the offscreen window. With MINIAPPS_SUM_PROBE_MODE "type" it types into each of
// the three tabs and logs "typed"; with "read" it shows each tab and logs what it holds
// ("tab<N> <text with line breaks as |>"), then "read". Message boxes are logged and closed.
#include "apps/sum/TFormSumBase.h"
#include "apps/sum/TFrameInputControl_1_Memo.h"
#include "apps/sum/TFrameInputControl_GridBase.h"
#include "apps/sum/TSumGrid.h"
#include "core/util/TProcedure.h"
#include "gui/app/TFrameTabs.h"
#include "gui/app/TMainForm.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <functional>

namespace {
void logLine(const QString &ALine)
{
    QFile log(qEnvironmentVariable("MINIAPPS_SUM_PROBE_LOG"));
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

TFormSumBase *showTab(int AModuleID)
{
    FrameTabs->SetAcitveTabModuleID(AModuleID);
    for (TFormSumBase *form : mainForm()->findChildren<TFormSumBase *>())
        if (form->isVisible())
            return form;
    return nullptr;
}

void typeCell(TSumGrid *AGrid, int ARow, int ACol, const QString &AText)
{
    AGrid->setFocus();
    AGrid->setCurrentCell(ARow, ACol);
    QTest::keyClick(AGrid, Qt::Key_Return);
    // The cell's editor, whether or not the window has the keyboard focus (checked below).
    QLineEdit *editor = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QLineEdit *e : AGrid->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible())
                    editor = e;
            return editor != nullptr;
        },
        2000);
    if (!editor) {
        logLine(QStringLiteral("no editor"));
        return;
    }
    QTest::keyClicks(editor, AText);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes through a queued call of its delegate.
    (void)QTest::qWaitFor([AGrid] { return !AGrid->IsEditing(); }, 2000);
}

void typeAll()
{
    mainForm()->activateWindow();
    TFormSumBase *memoForm = showTab(1);
    auto *memo = static_cast<TFrameInputControl_1_Memo *>(memoForm->frmInput);
    memo->Memo1->setFocus();
    QTest::keyClicks(memo->Memo1, QStringLiteral("12"));
    QTest::keyClick(memo->Memo1, Qt::Key_Return);
    QTest::keyClicks(memo->Memo1, QStringLiteral("30.5"));
    auto *names = static_cast<TFrameInputControl_GridBase *>(showTab(2)->frmInput);
    typeCell(names->Grid1, 0, 1, QStringLiteral("rent"));
    typeCell(names->Grid1, 0, 2, QStringLiteral("1500"));
    auto *goods = static_cast<TFrameInputControl_GridBase *>(showTab(3)->frmInput);
    typeCell(goods->Grid1, 1, 2, QStringLiteral("3"));
    typeCell(goods->Grid1, 1, 3, QStringLiteral("2.5"));
    logLine(QStringLiteral("typed"));
}

void readAll()
{
    for (int tab = 1; tab <= 3; ++tab) {
        TFormSumBase *form = showTab(tab);
        logLine(QStringLiteral("tab%1 %2").arg(tab).arg(form ? form->frmInput->GetInputValuesText() : QString()));
    }
    logLine(QStringLiteral("read"));
}

void watchMainForm()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        TMainForm *form = mainForm();
        if (!form || !form->IsStartupSuccess || !FrameTabs || !form->findChild<TFormSumBase *>())
            return;
        timer->stop();
        timer->deleteLater();
        if (qEnvironmentVariable("MINIAPPS_SUM_PROBE_MODE") == QLatin1String("type"))
            typeAll();
        else
            readAll();
    });
    timer->start(50);
}

[[gnu::constructor]] void installProbe()
{
    ::unsetenv("LD_PRELOAD");
    TProcedure::SetMsgBoxHandler([](QWidget *, const QString &AText, int AFlag, const QString &ACaption) {
        logLine(QStringLiteral("box %1 [%2] %3").arg(AFlag).arg(ACaption, AText));
        return (AFlag & 0x0F) == 4 ? int(ID_YES) : int(ID_OK);
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchMainForm)
