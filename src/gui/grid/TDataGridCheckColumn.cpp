/*
 * Counts, sums and sets the check marks held in a boolean field of the list's dataset. Field() is
 * the common gate: a result other than null also means that the dataset exists, is open and has
 * rows. Reading methods go through rows by index and leave the current row alone, whereas the bulk
 * setters use TDataGridRowWalk and edit and post each row. A click follows the same edit and post
 * path for the current row alone.
 */
#include "gui/grid/TDataGridCheckColumn.h"

#include "core/db/EDbError.h"
#include "core/db/TDbField.h"
#include "core/util/TProcedure.h"
#include "gui/grid/TBaseFrameDataGrid.h"
#include "gui/grid/TDBGridModel.h"
#include "gui/grid/TDataGridRowWalk.h"
#include "gui/grid/TGridLayoutUtils.h"

namespace {
// Case-insensitive for the letters a to z only, as the classic text comparison.
bool sameTextAscii(const QString &a, const QString &b)
{
    // Texts of different length cannot be equal, and the loop below relies on equal sizes when it
    // indexes both.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        ushort x = a.at(i).unicode(), y = b.at(i).unicode();
        // 'A' is 65 and 'a' is 97, hence the 32. Letters outside A to Z, accented ones included,
        // must match exactly.
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}
} // namespace

TDbField *TDataGridCheckColumn::Field() const
{
    TDbDataSet *ds = FFrame.DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return nullptr;
    return ds->FindField(FieldName);
}

int TDataGridCheckColumn::Chk_GetCheckedRecordCount()
{
    TDbField *chk = Field();
    if (!chk)
        return 0;
    TDbDataSet *ds = FFrame.DataSet();
    int count = 0;
    for (int r = 0; r < ds->RecordCount(); ++r)
        count += ds->RowValue(r, chk).toBool() ? 1 : 0;
    return count;
}

double TDataGridCheckColumn::Chk_SumOfChecked(const QString &AFieldName)
{
    TDbField *chk = Field();
    TDbDataSet *ds = FFrame.DataSet();
    // The dataset may be null here; a found check field proves that it is not, so it is tested
    // first.
    TDbField *f = chk ? ds->FindField(AFieldName) : nullptr;
    if (!f)
        return 0;
    double sum = 0;
    for (int r = 0; r < ds->RecordCount(); ++r)
        if (ds->RowValue(r, chk).toBool())
            sum += ds->RowValue(r, f).toDouble();
    return sum;
}

bool TDataGridCheckColumn::Chk_SetAllChecked(bool AChecked)
{
    TDbField *chk = Field();
    if (!chk)
        return false;
    TDbDataSet *ds = FFrame.DataSet();
    // An exception from Edit or Post ends the walk and reaches the caller after the current row is
    // restored. Rows posted before it keep their new value.
    TDataGridRowWalk::ForEachRow(FFrame, [&] {
        ds->Edit();
        chk->SetAsBoolean(AChecked);
        ds->Post();
    });
    return true;
}

bool TDataGridCheckColumn::Chk_ClearChecked()
{
    // The result is dropped: clearing gives true even without a check field, unlike
    // Chk_SetAllChecked.
    Chk_SetAllChecked(false);
    return true;
}

bool TDataGridCheckColumn::Chk_ReverseChecked()
{
    TDbField *chk = Field();
    if (!chk)
        return false;
    TDbDataSet *ds = FFrame.DataSet();
    TDataGridRowWalk::ForEachRow(FFrame, [&] {
        ds->Edit();
        chk->SetAsBoolean(!chk->AsBoolean());
        ds->Post();
    });
    return true;
}

bool TDataGridCheckColumn::Chk_SetCheckedByFieldName(const QString &AFieldName, int AValue)
{
    TDbField *chk = Field();
    TDbDataSet *ds = FFrame.DataSet();
    TDbField *f = chk ? ds->FindField(AFieldName) : nullptr;
    if (!f)
        return false;
    TDataGridRowWalk::ForEachRow(FFrame, [&] {
        ds->Edit();
        // A null never matches, so searching for 0 does not check rows whose field is null. Rows
        // that do not match are unchecked, so earlier marks are not kept.
        chk->SetAsBoolean(!f->IsNull() && f->AsInteger() == AValue);
        ds->Post();
    });
    return true;
}

bool TDataGridCheckColumn::Chk_SetCheckedByFieldName(const QString &AFieldName, const QString &AValue)
{
    TDbField *chk = Field();
    TDbDataSet *ds = FFrame.DataSet();
    TDbField *f = chk ? ds->FindField(AFieldName) : nullptr;
    if (!f)
        return false;
    TDataGridRowWalk::ForEachRow(FFrame, [&] {
        ds->Edit();
        chk->SetAsBoolean(sameTextAscii(f->AsString(), AValue));
        ds->Post();
    });
    return true;
}

void TDataGridCheckColumn::SetCurrentIsChecked(bool AValue)
{
    if (TDbField *chk = Field()) {
        FFrame.DataSet()->Edit();
        chk->SetAsBoolean(AValue);
    }
}

void TDataGridCheckColumn::CellClicked(int AColumn)
{
    const TDbField *f = FFrame.Model() ? FFrame.Model()->FieldOfColumn(AColumn) : nullptr;
    // Clicks on other columns end here, before the dataset is put into edit state.
    if (!f || f->FieldName().compare(FieldName, Qt::CaseInsensitive) != 0)
        return;
    TDbField *chk = Field();
    if (!chk)
        return;
    TDbDataSet *ds = FFrame.DataSet();
    try {
        ds->Edit();
        chk->SetAsBoolean(!chk->AsBoolean());
        ds->Post();
    } catch (const EDbError &e) {
        // If the error left the row in edit state, the change is cancelled before the box opens,
        // so the old mark returns and the row is not left half edited.
        if (ds->IsEditing())
            ds->Cancel();
        TProcedure::MsgBox(
            TGridLayoutUtils::FindOwnerFormOrWindow(&FFrame), e.Message(), MB_ERROR, QStringLiteral("错误"));
    }
}
