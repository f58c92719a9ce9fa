#pragma once

#include "gui/app/TBaseChildForm.h"

class TFrameInputControl_0_Base;

// A tab module of the sum calculator: one input frame filling the window. The unsaved input
// of the tab is kept in the system record: restored when the tab is first shown, stored
// again when the window goes and the input changed.
class TFormSumBase : public TBaseChildForm
{
    Q_OBJECT
public:
    explicit TFormSumBase(QWidget *parent = nullptr);
    ~TFormSumBase() override;

    TFrameInputControl_0_Base *frmInput = nullptr;

    void FormActivate() override;
    // Stores the input into the system record when it differs from the stored text.
    void SaveUnsavedInput();

protected:
    // The descendant's frame, made in its constructor.
    void SetFrame(TFrameInputControl_0_Base *AFrame, bool ARestoreAtCreation);

private:
    bool FRestored = false;
};

// "数字求和": number lines.
class TFormSum1 : public TFormSumBase
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormSum1(QWidget *parent = nullptr);
};

// "单列求和": names and values.
class TFormSum2 : public TFormSumBase
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormSum2(QWidget *parent = nullptr);
};

// "金额求和": goods and amounts.
class TFormSum3 : public TFormSumBase
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFormSum3(QWidget *parent = nullptr);
};
