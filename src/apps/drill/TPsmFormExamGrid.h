#pragma once

#include <QDialog>
#include <QList>

class QPushButton;
class QTableWidget;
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

    QTableWidget *Grid = nullptr;
    TPsmFrameExamInfo *FrameInfo = nullptr;
    QPushButton *btnNewExam = nullptr;
    QPushButton *btnRedoOld = nullptr;
    QPushButton *btnDetails = nullptr;
    QPushButton *btnSpeedUnit = nullptr;
    QPushButton *btnClose = nullptr;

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
