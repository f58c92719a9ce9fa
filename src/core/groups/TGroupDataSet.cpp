/*
 * Fills a dataset's calculated group name from the global group list, keyed by the row's GroupID;
 * a missing list, column or key leaves the row untouched.
 */
#include "core/groups/TGroupDataSet.h"

#include "core/db/TDbDataSet.h"
#include "core/groups/TGroup.h"
#include "core/groups/TGroupList.h"

void TGroupDataSet::Calc_GroupName(TDbDataSet *ADataSet)
{
    if (!ADataSet || !GroupList)
        return;
    TDbField *id = ADataSet->FindField(QStringLiteral("GroupID"));
    TDbField *name = ADataSet->FindField(QStringLiteral("Calc_GroupName"));
    if (!id || !name || id->IsNull())
        return;
    if (const TGroup *g = GroupList->Find_ByGroupID(id->AsInteger()))
        name->SetAsString(g->GroupName);
}
