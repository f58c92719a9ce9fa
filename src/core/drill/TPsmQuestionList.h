#pragma once

#include <QList>
#include <QString>

#include <memory>

class TPsmQuestion;

// The questions of an exercise, in the order asked. The list owns them unless it was made
// as a view on another list's questions (PickWrongQuestionList).
class TPsmQuestionList
{
public:
    explicit TPsmQuestionList(bool AOwnsObjects = true);
    ~TPsmQuestionList();
    TPsmQuestionList(const TPsmQuestionList &) = delete;
    TPsmQuestionList &operator=(const TPsmQuestionList &) = delete;

    int Count() const { return int(FItems.size()); }
    TPsmQuestion *Items(int AIndex) const { return FItems.at(AIndex); }
    TPsmQuestion *Last() const { return FItems.isEmpty() ? nullptr : FItems.last(); }
    // Takes the question (when the list owns its questions).
    void Add(TPsmQuestion *AQuestion);
    // Removes the question at the index, freeing it when owned.
    void Delete(int AIndex);
    void Clear();

    // The store lines joined by line breaks.
    QString QuestionsText() const;
    int GetCount_Total() const { return Count(); }
    int GetCount_Right() const;
    int GetCount_Wrong() const;
    int GetCount_Skipped() const;
    // One question per line of the text, made for the rule's resource; false when the rule
    // has no question class.
    bool AssignQuestionsText(int ARuleID, const QString &AQuestionsText, bool AClear = true);
    bool IsExistRepeatQuestion_801(int A, int B, int C, const QString &AOperator) const;
    // The questions not answered right at the first try, not owned by the new list.
    std::unique_ptr<TPsmQuestionList> PickWrongQuestionList() const;
    QString PickWrongQuestionList_ToStringsText() const;

private:
    int CountState(int AState) const;
    QList<TPsmQuestion *> FItems;
    bool FOwnsObjects;
};
