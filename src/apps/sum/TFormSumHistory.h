#pragma once

#include "gui/app/TBaseFormSingle.h"

class QPushButton;
class TFrameSumHistoryGrid;

// "求和历史记录": the saved sums in a resizable window opened over the caller; a later
// activation reads the rows again and keeps the current one.
class TFormSumHistory : public TBaseFormSingle
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormSumHistory(QWidget *parent = nullptr);

    TFrameSumHistoryGrid *frmHistory = nullptr;
    QPushButton *btnClose = nullptr;

    static void UI_Show_AsDialog(QWidget *AOwner);

protected:
    bool event(QEvent *AEvent) override;
};
