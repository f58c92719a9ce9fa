#pragma once

#include <QString>

class TPsmQuestion;
class TPsmQuestionList;

// One kind of exercise, read from a rules resource.
class TPsmRule
{
public:
    TPsmRule() = default;
    virtual ~TPsmRule() = default;

    int RuleID = 0;
    QString RuleName;
    int GradeID = 0;
    QString GroupName;

    int RuleID_ResID() const;
    int RuleID_SectionID() const;
    int RuleID_DetailID() const;

    virtual QString ClassName() const { return QStringLiteral("TPsmRule"); }
    // A new question (owned by the caller) that repeats none of AQuestionList when it can;
    // the base raises EPsmError.
    virtual TPsmQuestion *CreateNextQuestion(const TPsmQuestionList *AQuestionList);
};

// A rule of the resource 801: additions and subtractions up to MaxValue.
class TPsmRule_801 : public TPsmRule
{
public:
    int MinValue = 0;
    int MaxValue = 0;
    QString Operators; // "+", "-" or "+-"
    QString Flags; // "none", "Middle", "Mix", "IsCarry", found without regard to case

    bool IsCarry() const;
    bool HasFlag(const QString &AFlag) const;

    QString ClassName() const override { return QStringLiteral("TPsmRule_801"); }
    TPsmQuestion *CreateNextQuestion(const TPsmQuestionList *AQuestionList) override;
    // One question drawn by the rule, owned by the caller.
    TPsmQuestion *CreateOneQuestion_801() const;
};
