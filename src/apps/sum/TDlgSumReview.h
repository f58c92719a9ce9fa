#pragma once

#include "core/sum/T001_Sum.h"
#include "gui/views/TBaseDlgOKCancel.h"

class TFrameInputControl_0_Base;

// "历史记录 - 修改": the input of a saved record in the frame of its kind; OK writes the
// changed input, its count and its sum into the record (title, description, remark and time
// stay).
class TDlgSumReview : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    explicit TDlgSumReview(QWidget *AOwner = nullptr);

    TFrameInputControl_0_Base *frmInput = nullptr;
    T001_Sum FSum;

    // False when the record does not exist.
    bool Init_BySumID(int ASumID);
    // True when OK saved the record; the dialog is not shown when the record does not exist.
    static bool UI_Show(QWidget *AOwner, int ASumID);

protected:
    void btnOKClick() override;

private:
    bool Save();
};
