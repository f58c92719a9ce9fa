#pragma once

#include "apps/sum/TFrameInputControl_GridBase.h"

// Names and values: the grid "名称", "数值", summed 10 ms after a change; a name without a
// value counts nothing.
class TFrameInputControl_2_Grid : public TFrameInputControl_GridBase
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameInputControl_2_Grid(QWidget *AParent = nullptr);

    QToolButton *btnDemo = nullptr;

    int GetKind() const override { return T001_Sum::kNameValues; }
    void SetInputValuesText(const QString &AValue) override;
    QString GetInputValuesDesc() const override;
    bool DoSum() override;
    void SetReviewMode() override;

    void btnDemoClick();

protected:
    const QStringList &ColumnKeys() const override { return TSumInputText::NameValueKeys(); }
    bool IsReportColumnRightAligned(int ADataColumn) const override { return ADataColumn == 1; }
};
