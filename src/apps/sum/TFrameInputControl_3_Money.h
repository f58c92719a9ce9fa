#pragma once

#include "apps/sum/TFrameInputControl_GridBase.h"

// Goods and amounts: "名称", "数量", "单价", "金额"; a changed quantity or price recomputes the
// amount, a typed amount stands alone; the amounts are added 30 ms after a change and shown
// with two decimals.
class TFrameInputControl_3_Money : public TFrameInputControl_GridBase
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrameInputControl_3_Money(QWidget *AParent = nullptr);

    int GetKind() const override { return T001_Sum::kGoods; }
    void SetInputValuesText(const QString &AValue) override;
    QString GetInputValuesDesc() const override;
    bool DoSum() override;

    // Makes the row consistent after the cell (grid column) changed.
    void ApplyRowRules(int ARow, int AColumn);
    void BeforeSave() override;

protected:
    const QStringList &ColumnKeys() const override { return TSumInputText::GoodsKeys(); }
    bool IsReportColumnRightAligned(int ADataColumn) const override { return ADataColumn > 0; }
    QString ReportCellText(int ARow, int ADataColumn) const override;
    QString FormatSumValue(double AValue) const override;
};
