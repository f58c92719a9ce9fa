#pragma once

#include "core/drill/TPsmQuestionList.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TPsmRule;

// "查看错题记录": every question of the pupil's exercises of a rule not answered right at
// the first try, and their redo.
class TPsmFormExamWrongQuestions : public QDialog
{
    Q_OBJECT
public:
    explicit TPsmFormExamWrongQuestions(TPsmRule *ARule, QWidget *AParent = nullptr);
    void LoadWrongQuestions();
    const TPsmQuestionList &WrongQuestions() const { return FQuestions; }

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *btnRedoWrong = nullptr;
    QPushButton *btnClose = nullptr;

private:
    void btnRedoWrongClick();
    TPsmRule *FRule;
    TPsmQuestionList FQuestions;
};
