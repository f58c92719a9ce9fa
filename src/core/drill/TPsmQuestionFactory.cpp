/*
 * Maps a rule's resource number to its question class; callers must handle null for numbers
 * without one.
 */
#include "core/drill/TPsmQuestionFactory.h"

#include "core/drill/TPsmQuestion.h"
#include "core/drill/TRuleUtils.h"

TPsmQuestion *TPsmQuestionFactory::Create_ByResID(int AResID)
{
    if (AResID == 801)
        return new TPsmQuestion_801;
    return nullptr;
}

TPsmQuestion *TPsmQuestionFactory::Create_ByRuleID(int ARuleID)
{
    return Create_ByResID(TRuleUtils::GetResID(ARuleID));
}
