#pragma once

class QWidget;
class TPsmRule;
class TPsmQuestionList;

// The steps the drill's windows share: starting an exercise of a rule, and the reviews.
class TPsmUI
{
public:
    // The choice of the exercise, then the exercise; true when one was stored (the open rule
    // lists are refreshed then).
    static bool StartNewExam(QWidget *AOwner, TPsmRule *ARule);
    static bool StartReview(QWidget *AOwner, TPsmRule *ARule, const TPsmQuestionList *AList, bool AWrongOnes);
};
