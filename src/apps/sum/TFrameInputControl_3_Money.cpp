/*
 * Gives the shared grid frame its goods columns, in which quantity, price and amount of a row
 * depend on each other. A changed or deleted cell goes through ApplyRowRules, which rewrites the
 * row and restarts the timer; DoSum then adds up the grid. The cells keep the text as entered, and
 * the delegates and ReportCellText format it for display and copying.
 */
#include "apps/sum/TFrameInputControl_3_Money.h"

#include "apps/sum/TSumGrid.h"
#include "core/config/TClassRegistry.h"
#include "core/sum/TSumFormat.h"
#include "core/sum/TSumGridStat.h"

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

MINIAPPS_REGISTER_CLASS(TFrameInputControl_3_Money);

namespace {
// Shows numbers of the price and amount columns with two decimals; the cell keeps its text.
class TMoneyDelegate : public QStyledItemDelegate
{
public:
    TMoneyDelegate(int AColumn, QObject *AParent)
        : QStyledItemDelegate(AParent)
        , FColumn(AColumn)
    { }
    QString displayText(const QVariant &AValue, const QLocale &ALocale) const override
    {
        Q_UNUSED(ALocale);
        return TSumGridStat::GoodsDisplayText(FColumn, AValue.toString());
    }

private:
    int FColumn;
};
} // namespace

TFrameInputControl_3_Money::TFrameInputControl_3_Money(QWidget *AParent)
    : TFrameInputControl_GridBase(AParent)
{
    SetupColumns({ QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额") },
        { 180, 90, 90, 90 });
    Grid1->SetColumnAlignment(0, Qt::AlignCenter);
    Grid1->SetColumnAlignment(1, Qt::AlignLeft);
    Grid1->SetColumnAlignment(2, Qt::AlignCenter);
    Grid1->SetColumnAlignment(3, Qt::AlignRight);
    Grid1->SetColumnAlignment(4, Qt::AlignRight);
    // Price and amount are grid columns 3 and 4, since column 0 holds the row numbers. Grid1 is
    // made the parent because setItemDelegateForColumn doesn't take ownership.
    Grid1->setItemDelegateForColumn(3, new TMoneyDelegate(TSumGridStat::gcPrice, Grid1));
    Grid1->setItemDelegateForColumn(4, new TMoneyDelegate(TSumGridStat::gcMoney, Grid1));
    connect(Grid1, &TSumGrid::CellLeftChanged, this, &TFrameInputControl_3_Money::ApplyRowRules);
    connect(Grid1, &TSumGrid::CellsDeleted, this, &TFrameInputControl_3_Money::ApplyRowRules);
    TimerDelayCalc->setInterval(30);
    // Has to run in this constructor: a virtual call made while the base is being constructed
    // wouldn't reach the FormatSumValue of this class.
    DisplaySumResult(0, 0);
}

void TFrameInputControl_3_Money::ApplyRowRules(int ARow, int AColumn)
{
    // Row numbers and names (columns 0 and 1) take no part in the arithmetic.
    if (ARow < 0 || ARow >= Grid1->rowCount() || AColumn < 2)
        return;
    QStringList row;
    for (int c = 1; c <= 4; ++c)
        row.append(Grid1->CellText(ARow, c));
    // The row list starts at the name, so a price edited in grid column 3 is passed as 2. The call
    // changes the list in place, perhaps in other cells than the edited one, hence the four cells
    // are written back.
    TSumGridStat::ApplyGoodsCellChange(row, AColumn - 1);
    for (int c = 1; c <= 4; ++c)
        Grid1->SetCellText(ARow, c, row.at(c - 1));
    RestartDelayCalc();
}

void TFrameInputControl_3_Money::SetInputValuesText(const QString &AValue)
{
    // Emptied first, so nothing of the former input remains, even when AValue is empty.
    for (int r = 0; r < Grid1->rowCount(); ++r)
        for (int c = 1; c <= 4; ++c)
            Grid1->SetCellText(r, c, QString());
    const TSumGridCells cells = TSumInputText::TextToGrid(AValue, ColumnKeys());
    if (Grid1->rowCount() < cells.RowCount - 1)
        Grid1->SetDataRowCount(cells.RowCount - 1);
    for (int r = 0; r < Grid1->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            Grid1->SetCellText(r, c + 1, cells.Cell(r + 1, c));
    TimerDelayCalcTimer();
}

QString TFrameInputControl_3_Money::GetInputValuesDesc() const
{
    return TSumInputText::Desc_Goods(GetCells());
}

bool TFrameInputControl_3_Money::DoSum()
{
    Grid1->RenumberRows();
    FSumResult = TSumGridStat::DoSum_Goods(GetCells());
    MarkInvalidCells({ 2, 3, 4 });
    return FSumResult.IsSuccess;
}

QString TFrameInputControl_3_Money::ReportCellText(int ARow, int ADataColumn) const
{
    return TSumGridStat::GoodsDisplayText(ADataColumn, Grid1->CellText(ARow, ADataColumn + 1));
}

QString TFrameInputControl_3_Money::FormatSumValue(double AValue) const
{
    return TSumFormat::Format2(AValue);
}

void TFrameInputControl_3_Money::BeforeSave()
{
    // Closing the editor comes first, so that the entry still being typed is in its cell when the
    // sum to be saved is computed.
    Grid1->CloseEditor();
    TimerDelayCalcTimer();
}
