/*
 * Loads a stored exercise by its number and shows it as read-only text, together with the name of
 * its rule and the chosen speed unit.
 */
#include "apps/drill/TPsmFrameExamInfo.h"

#include "core/drill/TPsmExam.h"
#include "core/drill/TPsmExamUtils.h"
#include "core/drill/TPsmRuleList.h"
#include "core/settings/TOptions.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TPsmFrameExamInfo::TPsmFrameExamInfo(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("FrameExamInfo"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    root->addWidget(Memo1);
}

bool TPsmFrameExamInfo::Display_ByExamID(int AExamID)
{
    TPsmExam exam;
    // No exercise or a failed load empties the memo, so the details of the one shown before do not
    // stay beside another row.
    if (AExamID <= 0 || !exam.Load_ByID(AExamID)) {
        Memo1->clear();
        return false;
    }
    // A missing rule list or missing options only leave the name or the unit empty; the exercise
    // is still shown.
    const QString name = PsmRuleList ? PsmRuleList->GetRuleName_ByRuleID(exam.RuleID) : QString();
    const QString unit = Options ? Options->PrimarySchoolMath->SpeedUnitName : QString();
    Memo1->setPlainText(TPsmExamUtils::ExamInfoLines(&exam, name, unit).join(QLatin1Char('\n')));
    return true;
}
