/*
 * Holds an exercise's questions in order, counts their states and converts them to and from text,
 * one stored line per question. Whether the list frees its questions is fixed when it is made: an
 * owning list deletes them, a view only forgets them.
 */
#include "core/drill/TPsmQuestionList.h"

#include "core/drill/TPsmQuestion.h"
#include "core/drill/TPsmQuestionFactory.h"

#include <QStringList>

TPsmQuestionList::TPsmQuestionList(bool AOwnsObjects)
    : FOwnsObjects(AOwnsObjects)
{ }

TPsmQuestionList::~TPsmQuestionList()
{
    Clear();
}

void TPsmQuestionList::Add(TPsmQuestion *AQuestion)
{
    // A null is dropped here, so the loops below can use each item unchecked.
    if (AQuestion)
        FItems.append(AQuestion);
}

void TPsmQuestionList::Delete(int AIndex)
{
    if (AIndex < 0 || AIndex >= FItems.size())
        return;
    TPsmQuestion *question = FItems.takeAt(AIndex);
    if (FOwnsObjects)
        delete question;
}

void TPsmQuestionList::Clear()
{
    if (FOwnsObjects)
        qDeleteAll(FItems);
    FItems.clear();
}

QString TPsmQuestionList::QuestionsText() const
{
    QStringList lines;
    for (const TPsmQuestion *question : FItems)
        lines.append(question->GetStoreLine());
    return lines.join(QLatin1Char('\n'));
}

int TPsmQuestionList::CountState(int AState) const
{
    int n = 0;
    for (const TPsmQuestion *question : FItems)
        if (question->FAnswerState == AState)
            ++n;
    return n;
}

int TPsmQuestionList::GetCount_Right() const
{
    return CountState(asRight);
}

int TPsmQuestionList::GetCount_Wrong() const
{
    return CountState(asWrong);
}

int TPsmQuestionList::GetCount_Skipped() const
{
    return CountState(asSkipped);
}

bool TPsmQuestionList::AssignQuestionsText(int ARuleID, const QString &AQuestionsText, bool AClear)
{
    if (AClear)
        Clear();
    // Empty text gives no lines and returns true, even for a rule without a question class.
    const QStringList lines = AQuestionsText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QString text = line.trimmed();
        if (text.isEmpty())
            continue;
        TPsmQuestion *question = TPsmQuestionFactory::Create_ByRuleID(ARuleID);
        // Stops at the first line, as the rule is the same for all of them.
        if (!question)
            return false;
        question->SetStoreLine(text);
        Add(question);
    }
    return true;
}

bool TPsmQuestionList::IsExistRepeatQuestion_801(int A, int B, int C, const QString &AOperator) const
{
    for (const TPsmQuestion *item : FItems) {
        const auto *q = dynamic_cast<const TPsmQuestion_801 *>(item);
        // Order matters but the missing field does not: 3 + 5 and 5 + 3 differ, while 3 + 5 = 8 is
        // a repeat whichever number is hidden.
        if (q && q->A == A && q->B == B && q->C == C && q->Opt == AOperator)
            return true;
    }
    return false;
}

std::unique_ptr<TPsmQuestionList> TPsmQuestionList::PickWrongQuestionList() const
{
    // The view shares the questions, so it must not be used after this list deletes them.
    auto list = std::make_unique<TPsmQuestionList>(false);
    for (TPsmQuestion *question : FItems)
        if (question->FInputTimes != 1)
            list->Add(question);
    return list;
}

QString TPsmQuestionList::PickWrongQuestionList_ToStringsText() const
{
    return PickWrongQuestionList()->QuestionsText();
}
