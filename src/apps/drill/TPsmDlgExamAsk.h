#pragma once

#include "core/drill/TPsmExam.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class TPsmRule;

// "选择练习方式": a number of questions or a countdown; the last choice preselected.
class TPsmDlgExamAsk : public QDialog
{
    Q_OBJECT
public:
    explicit TPsmDlgExamAsk(TPsmRule *ARule, QWidget *AParent = nullptr);

    TExamLimitType LimitType() const { return FLimitType; }
    int LimitValue() const { return FLimitValue; }

    QLabel *lblRuleName = nullptr;
    QListWidget *lstKinds = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void btnOKClick();
    TExamLimitType FLimitType = ltCount;
    int FLimitValue = 0;
};

class TPsmDlgExamAsk_UI
{
public:
    // True with the choice when OK was pressed.
    static bool Show(QWidget *AOwner, TPsmRule *ARule, TExamLimitType &ALimitType, int &ALimitValue);
};
