/*
 * Holds the drill's global objects and controls their lifetime. Create makes only those still
 * missing, so a second call keeps the existing ones and their contents.
 */
#include "core/drill/TPsmApp.h"

#include "core/drill/TPsmExamSummaryList.h"
#include "core/drill/TPsmRuleList.h"
#include "core/drill/TPsmSpeedUnitList.h"
#include "core/drill/TPsmStudentList.h"

TPsmApp *PsmApp = nullptr;

void TPsmGlobals::Create()
{
    if (!PsmApp)
        PsmApp = new TPsmApp;
    if (!PsmRuleList)
        PsmRuleList = new TPsmRuleList;
    if (!PsmStudentList)
        PsmStudentList = new TPsmStudentList;
    if (!PsmExamSummaryList)
        PsmExamSummaryList = new TPsmExamSummaryList;
    if (!PsmSpeedUnitList)
        PsmSpeedUnitList = new TPsmSpeedUnitList;
}

void TPsmGlobals::Free()
{
    // Deletes in the reverse order of creation; each pointer is cleared so that a later Create
    // makes a new object.
    delete PsmSpeedUnitList;
    PsmSpeedUnitList = nullptr;
    delete PsmExamSummaryList;
    PsmExamSummaryList = nullptr;
    delete PsmStudentList;
    PsmStudentList = nullptr;
    delete PsmRuleList;
    PsmRuleList = nullptr;
    delete PsmApp;
    PsmApp = nullptr;
}
