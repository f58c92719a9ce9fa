// The list's delete of its current row, through the book's recycle bin when the list names it.
#include "gui/grid/TBaseFrameDataGrid.h"

#include "core/db/EDbError.h"
#include "core/db/TDbDataSet.h"
#include "core/recycle/TRecycleBin.h"
#include "core/util/TProcedure.h"

bool TBaseFrameDataGrid::Sub_Base_Delete(const QString &AFieldName)
{
    if (Check_IsNoRecords())
        return false;
    const QString text = AFieldName.isEmpty() ? QString() : CurrentText(AFieldName);
    QString question = text.isEmpty() ? QStringLiteral("真的要删除选中的记录吗？")
                                      : QStringLiteral("真的要删除记录<%1>吗？").arg(text);
    const QString note = DeleteQuestionNote();
    if (!note.isEmpty())
        question += QStringLiteral("#13#10#13#10") + note;
    if (TProcedure::MsgBox(OwnerForm(), question, MB_QUESTION_YESNO, QStringLiteral("删除确认")) != ID_YES)
        return false;
    QString failure;
    auto deleteRow = [&] {
        try {
            FDataSet->Delete();
            return true;
        } catch (const EDbError &e) {
            failure = e.Message();
            return false;
        }
    };
    const QString label = RecycleLabel();
    const int key = GetCurrentKeyID();
    if (label.isEmpty() || key <= 0) {
        if (deleteRow())
            return true;
        TProcedure::MsgBox(OwnerForm(), failure, MB_ERROR, QStringLiteral("错误"));
        return false;
    }
    // The row goes to the book's recycle bin in the transaction of the delete.
    int item = 0;
    if (!TRecycleBin(FDataSet->Connection())
             .DeleteWithItem(label, { { F_TableName, key } }, deleteRow, &item, &failure)) {
        // Neither the bin nor the table changed; the list shows the table again.
        RefreshAllRecords_HoldOld();
        TProcedure::MsgBox(OwnerForm(), failure.isEmpty() ? QStringLiteral("删除失败，请重试！") : failure, MB_ERROR,
            QStringLiteral("错误"));
        return false;
    }
    emit DeletedToRecycleBin(item);
    return true;
}

QString TBaseFrameDataGrid::RecycleLabel() const
{
    return QString();
}

QString TBaseFrameDataGrid::DeleteQuestionNote() const
{
    return QString();
}
