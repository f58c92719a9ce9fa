/*
 * Reads and writes long texts by LargeID in a table whose name carries the mini-app's number. Both
 * public saves end in Save, which updates first and inserts when no row was hit. Parameters
 * collect in the shared AnyDB, so each statement begins by clearing what an earlier one left.
 */
#include "core/db/TLargeTextUtils.h"

#include "core/config/TMiniAppConfig.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"

#include <memory>

QString TLargeTextUtils::TableName()
{
    const QString app = CurrentAppConfig ? CurrentAppConfig->AppID_00N() : QStringLiteral("006");
    return QStringLiteral("t_%1_LargeText").arg(app);
}

QString TLargeTextUtils::ReadFromDB(qint32 ALargeID)
{
    if (!AnyDB)
        return QString();
    AnyDB->ClearSqlTextAndParams();
    std::unique_ptr<TDbDataSet> ds(
        AnyDB->DoSelect_DataSet(QStringLiteral("select * from %1 where LargeID=:LargeID").arg(TableName()),
            QStringLiteral("LargeID"), ALargeID));
    // No row, no column and no database all give the same empty string.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    const TDbField *f = ds->FindField(QStringLiteral("LargeText"));
    return f ? f->AsString() : QString();
}

bool TLargeTextUtils::Save(qint32 ALargeID, const QString *ALargeName, const QString &ALargeText)
{
    if (!AnyDB)
        return false;
    const QString table = TableName();
    AnyDB->ClearSqlTextAndParams();
    // Without a name the column stays out of the update, so a text-only save keeps the stored
    // name.
    if (ALargeName)
        AnyDB->AddInParam(QStringLiteral("LargeName"), *ALargeName);
    AnyDB->AddInParam_Memo(QStringLiteral("LargeText"), ALargeText);
    AnyDB->DoUpdate(table, QStringLiteral("LargeID"), ALargeID);
    if (AnyDB->LastUpdateRowCount >= 1)
        return true;
    // The parameters are built afresh because the insert needs LargeID as a value, while the
    // update took it as its key.
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParam(QStringLiteral("LargeID"), ALargeID);
    if (ALargeName)
        AnyDB->AddInParam(QStringLiteral("LargeName"), *ALargeName);
    AnyDB->AddInParam_Memo(QStringLiteral("LargeText"), ALargeText);
    return AnyDB->DoInsert(table);
}

bool TLargeTextUtils::SaveToDB(qint32 ALargeID, const QString &ALargeText)
{
    return Save(ALargeID, nullptr, ALargeText);
}

bool TLargeTextUtils::SaveToDB(qint32 ALargeID, const QString &ALargeName, const QString &ALargeText)
{
    return Save(ALargeID, &ALargeName, ALargeText);
}
