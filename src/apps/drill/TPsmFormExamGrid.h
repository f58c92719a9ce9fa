#pragma once

#include <QDialog>
#include <QList>

class QToolButton;
class TPsmFrameExamGrid;
class TPsmFrameExamInfo;
class TPsmRule;

// "查看练习记录": the pupil's exercises of a rule above, the details of the current one below.
class TPsmFormExamGrid : public QDialog
{
    Q_OBJECT
public:
    explicit TPsmFormExamGrid(TPsmRule *ARule, QWidget *AParent = nullptr);

    // Reads the rows again and goes to the last one.
    void RefreshRecords();
    int CurrentExamID() const;

    TPsmFrameExamGrid *Grid = nullptr;
    TPsmFrameExamInfo *FrameInfo = nullptr;
    // The grid's toolbar buttons.
    QToolButton *btnNewExam = nullptr;
    QToolButton *btnRedoOld = nullptr;
    QToolButton *btnDetails = nullptr;
    QToolButton *btnSpeedUnit = nullptr;
    QToolButton *btnClose = nullptr;

private:
    void btnNewExamClick();
    void btnRedoOldClick();
    void btnDetailsClick();
    void btnSpeedUnitClick();
    TPsmRule *FRule;
};

class TPsmFormExamGrid_UI
{
public:
    static void Show(QWidget *AOwner, TPsmRule *ARule);
};
