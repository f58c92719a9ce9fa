/*
 * Keeps the members and the row with ID 1 of t_Sys in step through the global AnyDB. Writing
 * follows one order: clear the shared parameters, add the new ones, run the statement, commit.
 */
#include "core/db/TSys.h"

#include "core/config/TMiniAppConfig.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"

#include <memory>

bool TSys::DB_InsertDefaultRecord_ID_1()
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    AnyDB->AddInParam(QStringLiteral("ID"), 1);
    AnyDB->DoInsert(QStringLiteral("t_Sys"));
    AnyDB->CommitTrans();
    return true;
}

bool TSys::LoadFromDB()
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    // No key is given: the table is taken to hold one row, and the row the dataset opens on is
    // read.
    std::unique_ptr<TDbDataSet> ds(AnyDB->DoSelect_DataSet(QStringLiteral("select * from t_Sys")));
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    ReadFromDataset(ds.get());
    return true;
}

bool TSys::SaveToDB()
{
    // Having no database to write to counts as success here, unlike in the other methods.
    if (!AnyDB || !CurrentAppConfig || !CurrentAppConfig->UseFdb)
        return true;
    AnyDB->ClearSqlTextAndParams();
    if (CurrentAppConfig->Is_001_Sum()) {
        AnyDB->AddInParam(QStringLiteral("Sum1_InputValuesText"), Sum1_InputValuesText);
        AnyDB->AddInParam(QStringLiteral("Sum2_InputValuesText"), Sum2_InputValuesText);
        AnyDB->AddInParam(QStringLiteral("Sum3_InputValuesText"), Sum3_InputValuesText);
    }
    // Outside the sum calculator no parameter was added, so neither update nor commit runs.
    if (AnyDB->InParamsCount() > 0) {
        AnyDB->DoUpdate(QStringLiteral("t_Sys"), QStringLiteral("ID"), 1);
        AnyDB->CommitTrans();
    }
    AnyDB->ClearSqlTextAndParams();
    return true;
}

bool TSys::SaveToDB_001_Sum_InputValuesText(int N)
{
    if (!AnyDB)
        return false;
    AnyDB->ClearSqlTextAndParams();
    // Only the text of tab N becomes a parameter, so the stored texts of the other tabs stay as
    // they are.
    switch (N) {
    case 1:
        AnyDB->AddInParam(QStringLiteral("Sum1_InputValuesText"), Sum1_InputValuesText);
        break;
    case 2:
        AnyDB->AddInParam(QStringLiteral("Sum2_InputValuesText"), Sum2_InputValuesText);
        break;
    case 3:
        AnyDB->AddInParam(QStringLiteral("Sum3_InputValuesText"), Sum3_InputValuesText);
        break;
    default:
        break;
    }
    AnyDB->DoUpdate(QStringLiteral("t_Sys"), QStringLiteral("ID"), 1);
    AnyDB->CommitTrans();
    AnyDB->ClearSqlTextAndParams();
    return true;
}
