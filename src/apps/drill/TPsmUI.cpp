/*
 * Leads the user through an exercise: the limit is asked for, then the exercise dialog runs by
 * minutes or by question count, or a review runs over a given question list. Only a stored result
 * refreshes the rule's line in the open lists.
 */
#include "apps/drill/TPsmUI.h"

#include "apps/drill/TPsmDlgExamAsk.h"
#include "apps/drill/TPsmDlgExaming.h"
#include "apps/drill/TPsmFrameRulesListView.h"
#include "core/drill/TPsmRule.h"

bool TPsmUI::StartNewExam(QWidget *AOwner, TPsmRule *ARule)
{
    if (!ARule)
        return false;
    TExamLimitType type = ltCount;
    int value = 0;
    // Leaving the choice dialog without a choice ends here, and the exercise dialog never opens.
    if (!TPsmDlgExamAsk_UI::Show(AOwner, ARule, type, value))
        return false;
    const bool stored = type == ltMinutes ? TPsmDlgExaming_UI::UI_Show_ByMinutes(AOwner, ARule, value)
                                          : TPsmDlgExaming_UI::UI_Show_ByQuestionCount(AOwner, ARule, value);
    if (stored)
        TPsmFrameRulesListViewList::RefreshRule(ARule->RuleID);
    return stored;
}

bool TPsmUI::StartReview(QWidget *AOwner, TPsmRule *ARule, const TPsmQuestionList *AList, bool AWrongOnes)
{
    const bool stored = AWrongOnes ? TPsmDlgExaming_UI::UI_Show_ForReviewWrong(AOwner, ARule, AList)
                                   : TPsmDlgExaming_UI::UI_Show_ForReviewOld(AOwner, ARule, AList);
    if (stored && ARule)
        TPsmFrameRulesListViewList::RefreshRule(ARule->RuleID);
    return stored;
}
