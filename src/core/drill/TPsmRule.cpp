/*
 * Draws random questions from a rule's operators, flags and largest value. CreateNextQuestion
 * calls CreateOneQuestion_801 until a draw is new to the list or the tries run out, and the caller
 * owns the result.
 */
#include "core/drill/TPsmRule.h"

#include "core/drill/TMyRand_801.h"
#include "core/drill/TPsmError.h"
#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmQuestionList.h"
#include "core/drill/TRuleUtils.h"

#include <memory>

int TPsmRule::RuleID_ResID() const
{
    return TRuleUtils::GetResID(RuleID);
}

int TPsmRule::RuleID_SectionID() const
{
    return TRuleUtils::GetSectionID(RuleID);
}

int TPsmRule::RuleID_DetailID() const
{
    return TRuleUtils::GetDetailID(RuleID);
}

TPsmQuestion *TPsmRule::CreateNextQuestion(const TPsmQuestionList *)
{
    throw EPsmError(QStringLiteral("请重写 %1.CreateOneQuestion 方法").arg(ClassName()));
}

bool TPsmRule_801::HasFlag(const QString &AFlag) const
{
    // Looks for the name anywhere in the text, so several flags can stand together in one string.
    return Flags.contains(AFlag, Qt::CaseInsensitive);
}

bool TPsmRule_801::IsCarry() const
{
    return HasFlag(QStringLiteral("IsCarry"));
}

TPsmQuestion *TPsmRule_801::CreateOneQuestion_801() const
{
    auto *q = new TPsmQuestion_801;
    const QString ops = Operators.isEmpty() ? QStringLiteral("+") : Operators;
    // Each character is one operator, so "+-" draws index 0 or 1.
    q->Opt = ops.at(TMyRand_801::RandRange(0, int(ops.size()) - 1));
    if (q->Opt == QLatin1String("-"))
        TMyRand_801::RandSubtractionABC(MaxValue, IsCarry(), q->A, q->B, q->C);
    else
        TMyRand_801::RandAdditionABC(MaxValue, IsCarry(), q->A, q->B, q->C);
    q->FMissingField = QStringLiteral("C");
    if (HasFlag(QStringLiteral("Middle")))
        q->FMissingField = TMyRand_801::RandRange(0, 1) == 0 ? QStringLiteral("A") : QStringLiteral("B");
    // Comes after Middle and overrides it when both flags are set: any of the three numbers may
    // then be hidden.
    if (HasFlag(QStringLiteral("Mix"))) {
        static const char *fields[] = { "A", "B", "C" };
        q->FMissingField = QLatin1String(fields[TMyRand_801::RandRange(0, 2)]);
    }
    return q;
}

TPsmQuestion *TPsmRule_801::CreateNextQuestion(const TPsmQuestionList *AQuestionList)
{
    if (!AQuestionList)
        return CreateOneQuestion_801();
    // Three tries for a question not asked yet; the fourth is taken as it comes.
    for (int i = 0; i < 3; ++i) {
        // A repeated draw is freed at the end of its round. The limit on tries matters for a small
        // MaxValue, where every possible question may already have been asked.
        std::unique_ptr<TPsmQuestion> q(CreateOneQuestion_801());
        const auto *q801 = static_cast<const TPsmQuestion_801 *>(q.get());
        if (!AQuestionList->IsExistRepeatQuestion_801(q801->A, q801->B, q801->C, q801->Opt))
            return q.release();
    }
    return CreateOneQuestion_801();
}
