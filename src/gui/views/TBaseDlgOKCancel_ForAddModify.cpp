/*
 * Carries one table row through an add or modify dialog, from opening it to posting it. OpenForAdd
 * or OpenForModify sets the mode and keeps the table and key names, and has to run before the
 * dialog does, since RowID and the save rely on them. On OK, Sub_Save picks the path by mode; both
 * paths end in Sub_Post, and a false result leaves the modal result at mrNone. ExecForAdd then
 * reads the new key from the posted row.
 */
#include "gui/views/TBaseDlgOKCancel_ForAddModify.h"

#include "core/db/EDbError.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbDataSource.h"
#include "gui/views/TAddModifyIcons.h"
#include "gui/views/TBoundControlUtils.h"
#include "gui/views/TTableChangeCounter.h"

#include <QApplication>

namespace {
// Edit state for the save where the dataset allows it; what fails shows at the post.
void editQuietly(TDbDataSet *ADataSet)
{
    // Null passes silently here because Sub_Post reports a missing dataset itself.
    if (!ADataSet)
        return;
    try {
        ADataSet->Edit();
    } catch (const EDbError &) { }
}
} // namespace

TBaseDlgOKCancel_ForAddModify::TBaseDlgOKCancel_ForAddModify(QWidget *AOwner)
    : TBaseDlgOKCancel(AOwner)
{
    FDQuery1 = new TDbDataSet(this);
    FDQuery1->setObjectName(QStringLiteral("FDQuery1"));
    DataSource1 = new TDbDataSource(this, FDQuery1);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
}

void TBaseDlgOKCancel_ForAddModify::SetModifyingID(int AValue)
{
    FModifyingID = AValue;
    QString caption = windowTitle().trimmed();
    const QString iconFlag = QStringLiteral("/Icon");
    // With "添加亲友/修改/Icon" the five characters of "/Icon" are cut first, leaving the slash between
    // the titles: add mode keeps "添加亲友", modify mode "修改". No slash is left then, so a further
    // call does not change the title.
    if (caption.endsWith(iconFlag, Qt::CaseInsensitive)) {
        caption.chop(iconFlag.size());
        setWindowIcon(TAddModifyIcons::Icon(IsAddMode() ? 0 : 1));
    }
    const qsizetype slash = caption.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        caption = IsAddMode() ? caption.left(slash).trimmed() : caption.mid(slash + 1).trimmed();
    setWindowTitle(caption);
}

TDbDataSet *TBaseDlgOKCancel_ForAddModify::FDataSet() const
{
    // A data source found by name decides alone, even when its dataset is null; the query is tried
    // only when there is no such source.
    if (auto *source = findChild<TDbDataSource *>(QStringLiteral("DataSource1")))
        return source->DataSet();
    if (auto *query = findChild<TDbDataSet *>(QStringLiteral("FDQuery1")))
        return query;
    return findChild<TDbDataSet *>();
}

int TBaseDlgOKCancel_ForAddModify::RowID() const
{
    TDbDataSet *dataSet = FDataSet();
    if (!dataSet || !dataSet->Active() || FKeyFieldName.isEmpty())
        return 0;
    TDbField *key = dataSet->FindField(FKeyFieldName);
    return key ? key->AsInteger() : 0;
}

int TBaseDlgOKCancel_ForAddModify::ExecForAdd()
{
    return exec() == QDialog::Accepted ? RowID() : 0;
}

bool TBaseDlgOKCancel_ForAddModify::ExecForModify()
{
    return exec() == QDialog::Accepted;
}

bool TBaseDlgOKCancel_ForAddModify::OpenForAdd(const QString &ATableName, const QString &AKeyFieldName)
{
    SetModifyingID(0);
    FTableName = ATableName;
    FKeyFieldName = AKeyFieldName;
    TDbDataSet *dataSet = FDataSet();
    // The appended row's null fields get empty values by type (1900-01-01 for dates).
    return dataSet && AnyDB && AnyDB->OpenDataSet_NoRecord_ThenAppend(dataSet, ATableName);
}

bool TBaseDlgOKCancel_ForAddModify::OpenForModify(const QString &ATableName, const QString &AKeyFieldName, int AID)
{
    // AID has to be above 0: with 0, IsAddMode holds and Sub_Save would take the add path, giving
    // the row a new key.
    SetModifyingID(AID);
    FTableName = ATableName;
    FKeyFieldName = AKeyFieldName;
    TDbDataSet *dataSet = FDataSet();
    return dataSet && AnyDB && AnyDB->OpenDataSet_ByID(dataSet, ATableName, AKeyFieldName, AID);
}

void TBaseDlgOKCancel_ForAddModify::btnOKClick()
{
    TBaseDlgOKCancel::btnOKClick();
    if (ModalResult() == mrNone)
        return; // a bound control's value was refused
    // The result set by the base is taken back before saving, so a failed save cannot end the
    // dialog as accepted.
    SetModalResult(mrNone);
    if (Sub_Save())
        SetModalResult(mrOk);
}

bool TBaseDlgOKCancel_ForAddModify::Sub_Save()
{
    return IsAddMode() ? Save_ForAdd() : Save_ForModify();
}

bool TBaseDlgOKCancel_ForAddModify::Save_ForAdd()
{
    // Edit state comes first because Sub_AssignNewKey does nothing without it. The key is fetched
    // last, just before the post, and again on each new attempt.
    editQuietly(FDataSet());
    Sub_CopyUnboundValues();
    Sub_AssignNewKey();
    return Sub_Post();
}

bool TBaseDlgOKCancel_ForAddModify::Save_ForModify()
{
    editQuietly(FDataSet());
    Sub_CopyUnboundValues();
    return Sub_Post();
}

void TBaseDlgOKCancel_ForAddModify::Sub_AssignNewKey()
{
    TDbDataSet *dataSet = FDataSet();
    if (!dataSet || !dataSet->IsEditing() || FKeyFieldName.isEmpty() || !AnyDB)
        return;
    if (TDbField *key = dataSet->FindField(FKeyFieldName))
        key->SetAsInteger(AnyDB->GetNextKeyID(FTableName, FKeyFieldName));
}

bool TBaseDlgOKCancel_ForAddModify::Sub_Post()
{
    TDbDataSet *dataSet = FDataSet();
    QString error;
    if (!dataSet)
        error = QStringLiteral("没有数据集");
    else {
        try {
            // Read before Post, which ends the edit state; the table is marked as changed only
            // once Post has returned without an error.
            const bool writes = dataSet->IsEditing();
            dataSet->Post();
            if (writes)
                TTableChangeCounter::MarkChanged(FTableName);
            return true;
        } catch (const EDbError &e) {
            error = e.Message();
        }
    }
    // The message belongs to the window holding the dataset; when the dataset is missing or its
    // parent is no widget, the window with the focus stands in.
    QWidget *owner = dataSet ? qobject_cast<QWidget *>(dataSet->parent()) : nullptr;
    if (!owner && QApplication::focusWidget())
        owner = QApplication::focusWidget()->window();
    TBoundControlUtils::ShowDataError(owner ? owner->window() : nullptr, error);
    return false;
}
