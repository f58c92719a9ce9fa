/*
 * Gives the shared grid frame its name and value columns, their loading and their sum.
 * SetInputValuesText fills the cells and sums at once, while a user's edit is summed by the timer.
 * DoSum reads the cells through GetCells and then marks the values that are no numbers.
 */
#include "apps/sum/TFrameInputControl_2_Grid.h"

#include "apps/sum/TSumGrid.h"
#include "apps/sum/TSumWait.h"
#include "core/config/TClassRegistry.h"
#include "core/sum/TSumGridStat.h"
#include "core/util/TProcedure.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

MINIAPPS_REGISTER_CLASS(TFrameInputControl_2_Grid);

TFrameInputControl_2_Grid::TFrameInputControl_2_Grid(QWidget *AParent)
    : TFrameInputControl_GridBase(AParent)
{
    btnDemo = AddToolButton("btnDemo", QStringLiteral("填写演示数据"));
    connect(btnDemo, &QToolButton::clicked, this, &TFrameInputControl_2_Grid::btnDemoClick);
    SetupColumns({ QStringLiteral("名称"), QStringLiteral("数值") }, { 180, 90 });
    Grid1->SetColumnAlignment(0, Qt::AlignCenter);
    Grid1->SetColumnAlignment(1, Qt::AlignCenter);
    Grid1->SetColumnAlignment(2, Qt::AlignRight);
    TimerDelayCalc->setInterval(10);
}

void TFrameInputControl_2_Grid::SetInputValuesText(const QString &AValue)
{
    // An empty text leaves the grid as it stands; it doesn't clear it.
    if (AValue.isEmpty())
        return;
    const TSumGridCells cells = TSumInputText::TextToGrid(AValue, ColumnKeys());
    // RowCount includes the header row: 21 means 20 data rows to make room for. A grid that is
    // already larger isn't shrunk.
    if (Grid1->rowCount() < cells.RowCount - 1)
        Grid1->SetDataRowCount(cells.RowCount - 1);
    for (int r = 0; r < Grid1->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            Grid1->SetCellText(r, c + 1, cells.Cell(r + 1, c));
    TimerDelayCalcTimer();
}

QString TFrameInputControl_2_Grid::GetInputValuesDesc() const
{
    return TSumInputText::Desc_NameValues(GetCells());
}

bool TFrameInputControl_2_Grid::DoSum()
{
    FSumResult = TSumGridStat::DoSum_NameValues(GetCells());
    // Grid column 2 holds the values, as column 0 has the row numbers and column 1 the names.
    MarkInvalidCells({ 2 });
    return FSumResult.IsSuccess;
}

void TFrameInputControl_2_Grid::SetReviewMode()
{
    TFrameInputControl_GridBase::SetReviewMode();
    btnDemo->hide();
}

void TFrameInputControl_2_Grid::btnDemoClick()
{
    if (!Grid1->IsAllEmpty()
        && TProcedure::MsgBox(this, QStringLiteral("清空当前内容，填写示范数据？"), MB_QUESTION_YESNO) != ID_YES)
        return;
    Grid1->CloseEditor();
    Grid1->setRowCount(0);
    Grid1->SetDataRowCount(11);
    Grid1->ClearAllCells();
    TimerDelayCalcTimer();
    TSumWait::Wait(200);
    Grid1->setFocus();
    for (int r = 0; r < 9; ++r) {
        Grid1->SetCellText(r, 2, QString::number((r + 1) * 100));
        Grid1->setCurrentCell(r, 2);
        // Asked for directly, so the sum doesn't depend on SetCellText reporting the change.
        RestartDelayCalc();
        TSumWait::Wait(100);
    }
}
