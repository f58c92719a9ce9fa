#pragma once

#include "gui/views/TBaseDlgOKCancel.h"

class QLineEdit;

// "保存求和结果": the title (required), the sum (read-only) and a remark of a result saved
// into the history.
class TDlgInputSumTitle : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    explicit TDlgInputSumTitle(QWidget *AOwner = nullptr);

    QLineEdit *EditTitle = nullptr;
    QLineEdit *EditSumValue = nullptr;
    QLineEdit *EditRemark = nullptr;

    // True on OK, with the title and remark typed; ARemark and ATitle are proposed.
    static bool UI_Show(QWidget *AOwner, const QString &ASumValueText, QString &ARemark, QString &ATitle);

protected:
    void btnOKClick() override;
};
