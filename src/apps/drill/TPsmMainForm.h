#pragma once

#include "gui/app/TBaseChildForm.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TPsmFrameRulesListView;

// The drill's module window: the grades and their groups on the left, the rules with the
// pupil's summaries on the right, and the buttons to practise and to see the records.
class TPsmMainForm : public TBaseChildForm
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPsmMainForm(QWidget *parent = nullptr);

    void LoadMenuTree();

    QTreeWidget *MenuTree = nullptr;
    TPsmFrameRulesListView *FrameRules = nullptr;
    QPushButton *btnStartExam = nullptr;
    QPushButton *btnExamGrid = nullptr;
    QPushButton *btnWrongQuestions = nullptr;
    QPushButton *btnMakeQuestions = nullptr;

    static QString GradeCaption(int AGradeID);

private:
    void MenuTreeChange(QTreeWidgetItem *AItem);
    void btnStartExamClick();
    void btnExamGridClick();
    void btnWrongQuestionsClick();
    void btnMakeQuestionsClick();
};
