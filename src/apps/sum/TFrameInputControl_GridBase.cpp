/*
 * Builds the grid frame that the name and goods frames extend, and turns the grid into stored text
 * and into a report. The constructor makes the toolbar and Grid1; a descendant then adds its
 * buttons and calls SetupColumns, which gives the grid its columns and rows. Grid column 0 holds
 * the row numbers, so a data column counted from 0 sits one further right in the grid. A changed
 * cell restarts the timer of the base, whose run calls the descendant's DoSum.
 */
#include "apps/sum/TFrameInputControl_GridBase.h"

#include "apps/sum/TSumGrid.h"
#include "apps/sum/TSumGridReport.h"
#include "core/sum/TNumberText.h"
#include "core/util/TProcedure.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFrameInputControl_GridBase::TFrameInputControl_GridBase(QWidget *AParent)
    : TFrameInputControl_0_Base(AParent)
{
    auto *bar = new QFrame(this);
    bar->setFixedHeight(41);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 4, 6, 4);
    barLayout->setSpacing(2);
    barLayout->addStretch(1);
    // Must come before the AddToolButton calls, which take pnlToolbar as parent and use its
    // layout.
    SetToolbar(bar);
    btnClear = AddToolButton("btnClear", QStringLiteral("清空"));
    btnDeleteRow = AddToolButton("btnDeleteRow", QStringLiteral("删除当前行"));
    btnCopy = AddToolButton("btnCopy", QStringLiteral("复制"));

    auto *client = new QVBoxLayout(layoutClient);
    client->setContentsMargins(6, 4, 6, 4);
    Grid1 = new TSumGrid(layoutClient);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    client->addWidget(Grid1, 1);

    connect(Grid1, &TSumGrid::CellsChanged, this, &TFrameInputControl_0_Base::RestartDelayCalc);
    connect(btnClear, &QToolButton::clicked, this, &TFrameInputControl_GridBase::btnClearClick);
    connect(btnDeleteRow, &QToolButton::clicked, this, &TFrameInputControl_GridBase::btnDeleteRowClick);
    connect(btnCopy, &QToolButton::clicked, this, &TFrameInputControl_GridBase::btnCopyClick);
}

QToolButton *TFrameInputControl_GridBase::AddToolButton(const char *AName, const QString &ACaption)
{
    auto *button = new QToolButton(pnlToolbar);
    button->setObjectName(QLatin1String(AName));
    button->setText(ACaption);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    auto *layout = static_cast<QHBoxLayout *>(pnlToolbar->layout());
    // The stretch is the last item of the layout, and inserting at count - 1 keeps it there: the
    // first button goes to index 0, the second to 1. A descendant's button thus lands right of
    // "复制".
    layout->insertWidget(layout->count() - 1, button);
    return button;
}

void TFrameInputControl_GridBase::SetupColumns(const QStringList &ATitles, const QList<int> &AWidths)
{
    // One column more than titles, for the row numbers: two titles make three columns, and width 0
    // of the list belongs to grid column 1.
    Grid1->setColumnCount(ATitles.size() + 1);
    QStringList headers { QStringLiteral("序号") };
    headers.append(ATitles);
    Grid1->setHorizontalHeaderLabels(headers);
    Grid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    Grid1->setColumnWidth(0, 32);
    for (int c = 0; c < AWidths.size(); ++c)
        Grid1->setColumnWidth(c + 1, AWidths.at(c));
    Grid1->SetDataRowCount(11);
}

TSumGridCells TFrameInputControl_GridBase::GetCells() const
{
    TSumGridCells cells;
    // The header row is counted here but not put in Rows: 11 grid rows give RowCount 12 and 11
    // entries.
    cells.RowCount = Grid1->rowCount() + 1;
    for (int r = 0; r < Grid1->rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c < Grid1->columnCount(); ++c)
            row.append(Grid1->CellText(r, c));
        cells.Rows.append(row);
    }
    return cells;
}

QString TFrameInputControl_GridBase::GetInputValuesText() const
{
    return TSumInputText::GridToText(GetCells(), ColumnKeys());
}

QWidget *TFrameInputControl_GridBase::InputControl() const
{
    return Grid1;
}

bool TFrameInputControl_GridBase::Check_IsEmpty()
{
    if (!Grid1->IsAllEmpty())
        return false;
    TProcedure::MsgBox(this, QStringLiteral("表格内容为空，无需保存！"), MB_ERROR, QStringLiteral("保存"));
    return true;
}

void TFrameInputControl_GridBase::SetReviewMode()
{
    TFrameInputControl_0_Base::SetReviewMode();
    // "删除当前行" and "复制" stay available during a review.
    btnClear->hide();
}

void TFrameInputControl_GridBase::MarkInvalidCells(const QList<int> &AColumns)
{
    for (int r = 0; r < Grid1->rowCount(); ++r) {
        bool rowInvalid = false;
        for (int c : AColumns) {
            const QString text = Grid1->CellText(r, c).trimmed();
            // An empty or blank cell is no error; text such as "abc" is.
            const bool invalid = !text.isEmpty() && !TNumberText::IsNumber(text);
            Grid1->SetCellInvalid(r, c, invalid);
            rowInvalid = rowInvalid || invalid;
        }
        // The row number is marked along with a bad cell. Both marks are set to false as well as
        // true, so those of an earlier run go away once the row is valid.
        Grid1->SetCellInvalid(r, 0, rowInvalid);
    }
}

void TFrameInputControl_GridBase::btnClearClick()
{
    Grid1->ClearAllCells();
    Grid1->setFocus();
}

void TFrameInputControl_GridBase::btnDeleteRowClick()
{
    Grid1->DeleteCurrentRow();
    Grid1->setFocus();
}

QString TFrameInputControl_GridBase::ReportCellText(int ARow, int ADataColumn) const
{
    return Grid1->CellText(ARow, ADataColumn + 1);
}

QString TFrameInputControl_GridBase::ReportText() const
{
    QList<TSumGridReport::TColumn> columns;
    for (int c = 1; c < Grid1->columnCount(); ++c) {
        // horizontalHeaderItem returns null for a column without a header item, which then gets an
        // empty title.
        const QTableWidgetItem *header = Grid1->horizontalHeaderItem(c);
        columns.append({ header ? header->text() : QString(), IsReportColumnRightAligned(c - 1) });
    }
    QList<QStringList> rows;
    for (int r = 0; r < Grid1->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columns.size(); ++c)
            row.append(ReportCellText(r, c));
        rows.append(row);
    }
    // The sum is taken as the footer shows it, so the report has the same number format as the
    // screen.
    return TSumGridReport::Build(columns, rows, EditSumValue->text());
}

void TFrameInputControl_GridBase::btnCopyClick()
{
    // The editor is closed before the report is built, so the text being typed is in its cell and
    // gets copied too.
    Grid1->CloseEditor();
    QApplication::clipboard()->setText(ReportText());
    Grid1->SweepRows();
    TProcedure::ShowHintText(Grid1, QStringLiteral("成功复制到剪贴板"), 1500, MB_INFORMATION);
}
