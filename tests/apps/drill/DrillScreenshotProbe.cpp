// Preloaded (LD_PRELOAD) into the real drill program by tools/screenshots/take_drill.sh, this
// library plays the pupil: three exercises of "10以内加减法" (10, 10 and 20 questions, a few
// answered wrong first), typed at a pupil's pace. The finish boxes of the first two are
// closed here; the last one is left for the script, and once it is gone "查看练习记录" is
// pressed.
#include "apps/drill/TPsmDlgExamAsk.h"
#include "apps/drill/TPsmDlgExaming.h"
#include "apps/drill/TPsmFrameExaming_801.h"
#include "apps/drill/TPsmFrameRulesListView.h"
#include "apps/drill/TPsmMainForm.h"
#include "core/drill/TPsmExamRun.h"
#include "core/drill/TPsmQuestion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

namespace {
constexpr int RuleID = 801001003;
struct TPlan
{
    int count;
    QList<int> wrongAt; // question numbers answered wrong once
};
const QList<TPlan> Plans { { 10, {} }, { 10, { 4 } }, { 20, { 3, 8 } } };

int doneExams = 0;
bool started = false;
bool gridOpened = false;
int answered = 0;
QElapsedTimer lastAction;

template <class T> T *visibleTop()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

TPsmMainForm *mainForm()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<TPsmMainForm *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// The buttons open modal windows: pressed after this timer's slot has returned, since a
// timer does not fire again while its slot runs.
void pressLater(QPushButton *AButton)
{
    QMetaObject::invokeMethod(AButton, &QPushButton::click, Qt::QueuedConnection);
}

void step()
{
    if (lastAction.isValid() && lastAction.elapsed() < 900)
        return;
    if (auto *box = visibleTop<QMessageBox>()) {
        if (box->text().contains(QStringLiteral("第一次使用"))) {
            lastAction.start();
            box->accept(); // the new pupil 小橙橙 is announced on the first start
        } else if (box->windowTitle() == QStringLiteral("练习结束") && doneExams < Plans.size() - 1) {
            lastAction.start();
            ++doneExams;
            started = false;
            box->accept();
        }
        return;
    }
    if (auto *ask = visibleTop<TPsmDlgExamAsk>()) {
        const QString wanted = QStringLiteral("随机出题：%1题").arg(Plans.at(doneExams).count);
        for (int i = 0; i < ask->lstKinds->count(); ++i)
            if (ask->lstKinds->item(i)->text() == wanted)
                ask->lstKinds->setCurrentRow(i);
        lastAction.start();
        pressLater(ask->btnOK);
        return;
    }
    if (auto *dlg = visibleTop<TPsmDlgExaming>()) {
        if (!dlg->Run() || !dlg->Run()->IsBegun())
            return;
        auto *q = static_cast<TPsmQuestion_801 *>(dlg->Run()->CurrentQuestion());
        QLineEdit *input = dlg->FrameExaming->InputEdit();
        if (!q || !input)
            return;
        const int number = dlg->Run()->Questions().Count();
        const bool wrong = Plans.at(doneExams).wrongAt.contains(number) && answered < number;
        const int value = q->FMissingField == QStringLiteral("A") ? q->A
            : q->FMissingField == QStringLiteral("B")             ? q->B
                                                                  : q->C;
        input->setText(QString::number(wrong ? value + 1 : value));
        // The last answer shows the finish box, modal: typed after this slot, as the buttons.
        QTimer::singleShot(0, input, [input] { QTest::keyClick(input, Qt::Key_Return); });
        answered = number;
        lastAction.start();
        return;
    }
    TPsmMainForm *main = mainForm();
    if (!main || QApplication::activeModalWidget())
        return;
    if (doneExams == Plans.size() - 1 && started) {
        // The last finish box was closed by the script.
        if (!gridOpened) {
            gridOpened = true;
            main->FrameRules->SelectRule(RuleID);
            pressLater(main->btnExamGrid);
        }
        return;
    }
    if (!started) {
        started = true;
        answered = 0;
        lastAction.start();
        main->FrameRules->SelectRule(RuleID);
        pressLater(main->btnStartExam);
    }
}

void install()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, &step);
    timer->start(100);
}

[[gnu::constructor]] void installProbe()
{
    ::unsetenv("LD_PRELOAD");
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
