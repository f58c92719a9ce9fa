#pragma once

class TPsmQuestion;

// New questions of the class that belongs to a rule resource.
class TPsmQuestionFactory
{
public:
    // A new TPsmQuestion_801 for 801, nothing for other numbers; the caller owns it.
    static TPsmQuestion *Create_ByResID(int AResID);
    static TPsmQuestion *Create_ByRuleID(int ARuleID);
};
