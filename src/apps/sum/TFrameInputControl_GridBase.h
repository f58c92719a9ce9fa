#pragma once

#include "apps/sum/TFrameInputControl_0_Base.h"
#include "core/sum/TSumInputText.h"

class QToolButton;
class TSumGrid;

// What the two grid frames share: the grid Grid1 (row numbers in column 0), the toolbar
// "清空", "删除当前行", "复制", the stored grid text, invalid cells in yellow and the text report.
class TFrameInputControl_GridBase : public TFrameInputControl_0_Base
{
    Q_OBJECT
public:
    explicit TFrameInputControl_GridBase(QWidget *AParent = nullptr);

    TSumGrid *Grid1 = nullptr;
    QToolButton *btnClear = nullptr;
    QToolButton *btnDeleteRow = nullptr;
    QToolButton *btnCopy = nullptr;

    // The data cells (without the row numbers) and the row count with the header row.
    TSumGridCells GetCells() const;
    QString GetInputValuesText() const override;
    QWidget *InputControl() const override;
    bool Check_IsEmpty() override;
    void SetReviewMode() override;

    void btnClearClick();
    void btnDeleteRowClick();
    void btnCopyClick();
    // The report "复制" puts on the clipboard.
    QString ReportText() const;

protected:
    // The column keys of the stored form, the titles and widths of the data columns.
    virtual const QStringList &ColumnKeys() const = 0;
    // The text of a data cell in the report (as the grid shows it).
    virtual QString ReportCellText(int ARow, int ADataColumn) const;
    virtual bool IsReportColumnRightAligned(int ADataColumn) const = 0;
    void SetupColumns(const QStringList &ATitles, const QList<int> &AWidths);
    // Marks the cells of AColumns (grid columns) that hold text but no number.
    void MarkInvalidCells(const QList<int> &AColumns);
    QToolButton *AddToolButton(const char *AName, const QString &ACaption);
};
