/*
 * Hosts one input frame per tab and keeps its unsaved text in the system record. A descendant's
 * constructor hands its frame to SetFrame; the stored text goes in either there or at the first
 * FormActivate, and FRestored records that it did. SaveUnsavedInput, run by the destructor, puts
 * changed text into Sys and then has Sys write it to the database.
 */
#include "apps/sum/TFormSumBase.h"

#include "apps/sum/TFrameInputControl_1_Memo.h"
#include "apps/sum/TFrameInputControl_2_Grid.h"
#include "apps/sum/TFrameInputControl_3_Money.h"
#include "core/config/TClassRegistry.h"
#include "core/db/TSys.h"
#include "gui/views/TFrameFactory.h"

#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFormSum1);
MINIAPPS_REGISTER_CLASS(TFormSum2);
MINIAPPS_REGISTER_CLASS(TFormSum3);

TFormSumBase::TFormSumBase(QWidget *parent)
    : TBaseChildForm(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TFormSumBase::~TFormSumBase()
{
    // The frame is a child widget and is still alive here; Qt deletes the children only after this
    // destructor body.
    SaveUnsavedInput();
}

void TFormSumBase::SetFrame(TFrameInputControl_0_Base *AFrame, bool ARestoreAtCreation)
{
    frmInput = AFrame;
    frmInput->setParent(this);
    layout()->addWidget(frmInput);
    if (ARestoreAtCreation) {
        frmInput->SetInputValuesText(frmInput->StoredInputValuesText());
        FRestored = true;
    }
    // Looks for the saved record that matches the stored text, so that a later save can offer to
    // overwrite it.
    frmInput->LoadLastSum();
}

void TFormSumBase::FormActivate()
{
    TBaseChildForm::FormActivate();
    // Later activations leave here, so text typed since then is not replaced by the stored one.
    if (!IsFirstActive || !frmInput)
        return;
    IsFirstActive = false;
    if (!FRestored) {
        frmInput->SetInputValuesText(frmInput->StoredInputValuesText());
        FRestored = true;
    }
    if (QWidget *input = frmInput->InputControl())
        input->setFocus();
    frmInput->TimerDelayCalcTimer();
}

void TFormSumBase::SaveUnsavedInput()
{
    // A tab never shown has not taken the stored text in: it has nothing to give back.
    if (!frmInput || !FRestored || !Sys)
        return;
    const QString text = frmInput->GetInputValuesText();
    if (text == frmInput->StoredInputValuesText())
        return;
    frmInput->SetStoredInputValuesText(text);
    Sys->SaveToDB_001_Sum_InputValuesText(frmInput->GetKind());
}

TFormSum1::TFormSum1(QWidget *parent)
    : TFormSumBase(parent)
{
    setObjectName(QStringLiteral("FormSum1"));
    SetFrame(new TFrameInputControl_1_Memo(this), true);
}

TFormSum2::TFormSum2(QWidget *parent)
    : TFormSumBase(parent)
{
    setObjectName(QStringLiteral("FormSum2"));
    SetFrame(new TFrameInputControl_2_Grid(this), false);
}

TFormSum3::TFormSum3(QWidget *parent)
    : TFormSumBase(parent)
{
    setObjectName(QStringLiteral("FormSum3"));
    SetFrame(new TFrameInputControl_3_Money(this), false);
}
