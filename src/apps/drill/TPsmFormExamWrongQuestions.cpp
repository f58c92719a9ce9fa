/*
 * Collects the wrong questions of the pupil's stored exercises of one rule, lists them as text and
 * offers to redo them. LoadWrongQuestions runs at the end of the constructor and fills FQuestions,
 * which both the text and the redo button use. The redo does not load again afterwards, so the
 * window keeps showing the list it was opened with.
 */
#include "apps/drill/TPsmFormExamWrongQuestions.h"

#include "apps/drill/TPsmUI.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/drill/TPsmApp.h"
#include "core/drill/TPsmExamUtils.h"
#include "core/drill/TPsmRule.h"
#include "core/util/TProcedure.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TPsmFormExamWrongQuestions::TPsmFormExamWrongQuestions(TPsmRule *ARule, QWidget *AParent)
    : QDialog(AParent)
    , FRule(ARule)
{
    setObjectName(QStringLiteral("PsmFormExamWrongQuestions"));
    setWindowTitle(QStringLiteral("查看错题记录 - %1").arg(ARule ? ARule->RuleName : QString()));
    resize(560, 620);
    auto *root = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    root->addWidget(Memo1, 1);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    btnRedoWrong = new QPushButton(QStringLiteral("重做错题"), this);
    btnRedoWrong->setObjectName(QStringLiteral("btnRedoWrong"));
    btnClose = new QPushButton(QStringLiteral("关闭返回"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    bar->addWidget(btnRedoWrong);
    bar->addWidget(btnClose);
    root->addLayout(bar);
    connect(btnRedoWrong, &QPushButton::clicked, this, &TPsmFormExamWrongQuestions::btnRedoWrongClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    LoadWrongQuestions();
}

void TPsmFormExamWrongQuestions::LoadWrongQuestions()
{
    // Emptied before the checks, so that without a database, rule or application object the window
    // shows a count of 0 and no questions from an earlier load.
    FQuestions.Clear();
    if (AnyDB && FRule && PsmApp) {
        // AddSqlText builds the statement up piece by piece on the shared AnyDB, so leftovers of
        // an earlier query have to go first.
        AnyDB->ClearSqlTextAndParams();
        AnyDB->AddSqlText(QStringLiteral("select WrongQuestionsText from t_Psm_Exam"));
        AnyDB->AddSqlText(QStringLiteral("where StudentID=:StudentID and RuleID=:RuleID"));
        AnyDB->AddSqlText(QStringLiteral("order by ExamID"));
        AnyDB->AddWhereParam(QStringLiteral("StudentID"), PsmApp->StudentID);
        AnyDB->AddWhereParam(QStringLiteral("RuleID"), FRule->RuleID);
        std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet());
        // A null or inactive dataset skips First and fails the loop condition, so a select without
        // a result adds no questions. The rows come in order of ExamID, and so do their questions.
        for (ds && ds->Active() ? ds->First() : void(); ds && ds->Active() && !ds->Eof(); ds->Next())
            FQuestions.AssignQuestionsText(
                FRule->RuleID, ds->FieldValue(QStringLiteral("WrongQuestionsText")).toString(), false);
    }
    // The two empty strings become two blank lines between the count and the first question once
    // the lines are joined.
    QStringList lines { QStringLiteral("错题数量：%1").arg(FQuestions.Count()), QString(), QString() };
    lines << TPsmExamUtils::QuestionLines(&FQuestions);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TPsmFormExamWrongQuestions::btnRedoWrongClick()
{
    if (FQuestions.Count() == 0) {
        TProcedure::MsgBox(this, QStringLiteral("没有错题记录！"), MB_INFORMATION);
        return;
    }
    if (TProcedure::MsgBox(this, QStringLiteral("真的要重做错题吗？"), MB_QUESTION_YESNO, QStringLiteral("重做错题"))
        != ID_YES)
        return;
    // The member list itself is passed by pointer, so it must stay unchanged while the review
    // runs.
    TPsmUI::StartReview(this, FRule, &FQuestions, true);
}
