#pragma once

#include <QString>

class TBaseFrameDataGrid;
class TDbField;

// The check column of a list: a boolean field "Calc_Checked" that a derived frame may give its
// dataset, kept with the fetched rows only. Checking a row edits and posts it in the dataset.
// Without the field (or without rows) the operations find nothing and give their results for
// a missing field.
class TDataGridCheckColumn
{
public:
    static inline const QString FieldName = QStringLiteral("Calc_Checked");

    explicit TDataGridCheckColumn(TBaseFrameDataGrid &AFrame)
        : FFrame(AFrame)
    { }

    // The field, when the dataset is open with rows and has it.
    TDbField *Field() const;

    int Chk_GetCheckedRecordCount();
    double Chk_SumOfChecked(const QString &AFieldName);
    bool Chk_SetAllChecked(bool AChecked);
    bool Chk_ClearChecked();
    bool Chk_ReverseChecked();
    // Every row unchecked, and checked where AFieldName holds AValue (a text compared without
    // regard to the case of a to z).
    bool Chk_SetCheckedByFieldName(const QString &AFieldName, int AValue);
    bool Chk_SetCheckedByFieldName(const QString &AFieldName, const QString &AValue);
    // Leaves the current row in edit state (no post).
    void SetCurrentIsChecked(bool AValue);

    // A click in the grid's column AColumn: on the check column the current row's value is
    // inverted and posted; a failure is reported in the box "错误".
    void CellClicked(int AColumn);

private:
    TBaseFrameDataGrid &FFrame;
};
