/*
 * Edits the input of one saved sum and writes it back. Init_BySumID loads the record into FSum and
 * builds the frame for its kind; it has to succeed before the dialog runs, because Save works on
 * that frame. Save recalculates, refuses empty or faulty input, and then copies the frame's values
 * into FSum for the update.
 */
#include "apps/sum/TDlgSumReview.h"

#include "apps/sum/TFrameInputControl_1_Memo.h"
#include "apps/sum/TFrameInputControl_2_Grid.h"
#include "apps/sum/TFrameInputControl_3_Money.h"
#include "core/util/TProcedure.h"

#include <QVBoxLayout>

TDlgSumReview::TDlgSumReview(QWidget *AOwner)
    : TBaseDlgOKCancel(AOwner)
{
    setWindowTitle(QStringLiteral("历史记录 - 修改"));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    SetClientSize(620, 520);
}

// Each successful call adds another frame to the layout, so call it once per dialog.
bool TDlgSumReview::Init_BySumID(int ASumID)
{
    FSum.Clear();
    if (!FSum.Load_ByID(ASumID))
        return false;
    switch (FSum.Kind) {
    case T001_Sum::kNameValues:
        frmInput = new TFrameInputControl_2_Grid(ClientArea());
        break;
    case T001_Sum::kGoods:
        frmInput = new TFrameInputControl_3_Money(ClientArea());
        break;
    default:
        frmInput = new TFrameInputControl_1_Memo(ClientArea());
        break;
    }
    frmInput->setObjectName(QStringLiteral("frmInput"));
    ClientArea()->layout()->addWidget(frmInput);
    frmInput->SetReviewMode();
    frmInput->SetInputValuesText(FSum.InputValuesText);
    // Calculates at once instead of waiting for the delay timer, so the dialog opens with the sum
    // of the loaded text.
    frmInput->TimerDelayCalcTimer();
    if (QWidget *input = frmInput->InputControl())
        input->setFocus();
    return true;
}

void TDlgSumReview::btnOKClick()
{
    TBaseDlgOKCancel::btnOKClick();
    if (ModalResult() != mrOk)
        return;
    if (!Save())
        SetModalResult(mrNone);
}

bool TDlgSumReview::Save()
{
    frmInput->BeforeSave();
    // An edit made just before OK may still wait for its delayed calculation; running it now makes
    // the error state and the sum below belong to the current text.
    frmInput->TimerDelayCalcTimer();
    if (frmInput->Check_IsEmpty())
        return false;
    if (frmInput->IsErrorShown()) {
        TProcedure::MsgBox(this, QStringLiteral("数字错误，请检查修正，再保存"), MB_ERROR);
        return false;
    }
    FSum.InputValuesText = frmInput->GetInputValuesText();
    FSum.NumberCount = frmInput->GetNumberCount();
    FSum.SumValue = frmInput->GetSumValue();
    if (FSum.Kind == T001_Sum::kGoods)
        FSum.SumQty = frmInput->FSumResult.SumQty;
    return FSum.DB_Update_All();
}

bool TDlgSumReview::UI_Show(QWidget *AOwner, int ASumID)
{
    TDlgSumReview dlg(AOwner);
    if (!dlg.Init_BySumID(ASumID))
        return false;
    return dlg.exec() == QDialog::Accepted;
}
